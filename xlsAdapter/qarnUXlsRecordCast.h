#pragma once
// Taking a record of a known class out of a reference to the base class: the one place where a
// record handed over as TBaseRecord becomes its own class again.
#include <memory>
#include "xlsAdapter/qarnUXlsBaseRecords.h"

// The record R holds, as class T, with R left empty. The caller knows R is a T: the reader made it
// from the class registered for its id (and checked it), or it is a copy of a T, since DoCopyTo
// keeps the class. None for none.
template <class T, class From>
std::unique_ptr<T> TakeRecordAs(std::unique_ptr<From>& R) {
    return std::unique_ptr<T>(static_cast<T*>(R.release()));
}
template <class T, class From>
std::unique_ptr<T> TakeRecordAs(std::unique_ptr<From>&& R) {
    return std::unique_ptr<T>(static_cast<T*>(R.release()));
}

// A copy of a record of class T, as a T (none for none).
template <class T>
std::unique_ptr<T> CopyRecordAs(const T* R) {
    return TakeRecordAs<T>(TBaseRecord::CopyTo(R));
}
