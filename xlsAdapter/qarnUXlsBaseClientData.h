#pragma once
// Client data: the BIFF records that belong to a shape of a sheet drawing but are written outside
// its drawing data, right after the shape's client data atom (an OBJ record, perhaps with an
// IMDATA record or an embedded chart) or client text box atom (a TXO record with its text).
//
// TBaseClientData is the base every kind of client data derives from. The drawing layer reaches
// client data only through it: it saves and sizes it between the drawing records, copies it with
// its shape, hands it row and column changes, and asks its class which BIFF record starts it when
// it reads a sheet drawing. A client data class is published to the drawing layer through its
// class reference (TClientDataClass) and registered for the atom that carries it (see
// RegisterClientDataClass in qarnUEscherRecords.h). The engine's own classes, ZEzObj after client
// data atoms and TTXO after client text box atoms (qarnUXlsClientData.h), are registered from the
// start.
#include <cstdint>
#include <memory>
#include "host/rtl/ClassesBase.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

class TOle2File;
class TSST;
class TBaseClientData;

// A client data class reference: the id of the BIFF record that starts such client data (its
// ObjRecord) and a maker of an empty object of the class.
struct TClientDataClassInfo {
    Word ObjRecordId = 0;
    std::unique_ptr<TBaseClientData> (*Create)() = nullptr;
};
using TClientDataClass = const TClientDataClassInfo*;

class TBaseClientData : public TObject {
public:
    // CONTINUE records found after the client data's own records, which carry drawing data of the
    // sheet (the sheet drawing reads them on).
    std::unique_ptr<TBaseRecord> RemainingData;

    // The object id of the client data (0 when it has none), and its setter.
    virtual Word Id() const { return 0; }
    virtual void SetId(Word Value) { (void)Value; }
    // Takes the next object id: MaxId + 1, which becomes the id.
    virtual void ArrangeId(Word& MaxId) { (void)MaxId; }
    virtual void Clear() = 0;
    virtual std::unique_ptr<TBaseClientData> CopyTo() const = 0;
    // Reads the client data starting with First (taken over); RecordHeader holds the header of the
    // record after First and is left at the record after the client data.
    virtual void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First,
                                TSST* SST) = 0;
    virtual void SaveToStream(TOle2File& DataStream) const = 0;
    // The bytes SaveToStream writes.
    virtual int64_t TotalSize() const = 0;
    virtual void ArrangeCopyRowsAndCols(int RowOfs, int ColOfs) {
        (void)RowOfs;
        (void)ColOfs;
    }
    virtual void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                          const TSheetInfo& SheetInfo) = 0;
    virtual void ArrangeCopySheet(const TSheetInfo& SheetInfo) = 0;
    // The class reference of the object's class.
    virtual TClientDataClass ClientDataClass() const = 0;
};
