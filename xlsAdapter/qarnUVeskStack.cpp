#include "xlsAdapter/qarnUVeskStack.h"

#include "xlsAdapter/qarnXlsFormulaMessages.h"

namespace {
template <class T>
void PushOn(std::vector<T>& List, int& Count, const T& Item) {
    if (Count >= static_cast<int>(List.size())) List.resize(List.size() + 10);
    List[static_cast<size_t>(Count++)] = Item;
}
}  // namespace

void TStringStack::Push(const String& S) { PushOn(FList, FListCount, S); }

String TStringStack::Pop() {
    if (FListCount <= 0) throw Exception(ErrStringStackEmpty);
    String Result = std::move(FList[static_cast<size_t>(--FListCount)]);
    FList[static_cast<size_t>(FListCount)].clear();
    return Result;
}

String TStringStack::Peek() const {
    if (FListCount <= 0) throw Exception(ErrStringStackEmpty);
    return FList[static_cast<size_t>(FListCount - 1)];
}

void TFormulaStack::Push(const String& S) {
    TStringStack::Push(S);
    FmSpaces.clear();
    FmPreSpaces.clear();
    FmPostSpaces.clear();
}

void TWhiteSpaceStack::Push(const TWhiteSpace& W) { PushOn(FList, FListCount, W); }

TWhiteSpace TWhiteSpaceStack::Pop() {
    if (FListCount <= 0) throw Exception(ErrWhiteSpaceStackEmpty);
    return FList[static_cast<size_t>(--FListCount)];
}

TWhiteSpace TWhiteSpaceStack::Peek() const {
    if (FListCount <= 0) throw Exception(ErrWhiteSpaceStackEmpty);
    return FList[static_cast<size_t>(FListCount - 1)];
}
