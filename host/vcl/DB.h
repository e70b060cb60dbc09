#pragma once
// Data sets and their fields: the read side of data access. A data set holds the rows of one
// result, a current row and one TField per column; the ADO query (ADODB.h) fills it.
#include <memory>
#include <vector>
#include "host/rtl/Classes.h"
#include "host/rtl/Currency.h"
#include "host/rtl/DateTime.h"
#include "host/rtl/Variants.h"

RTL_DECLARE_EXCEPTION(EDatabaseError, Exception);

enum TFieldType : uint8_t {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD, ftDate, ftTime,
    ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle,
    ftTypedBinary, ftCursor, ftFixedChar, ftWideString, ftLargeint, ftADT, ftArray, ftReference, ftDataSet,
    ftOraBlob, ftOraClob, ftVariant, ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar,
    ftWideMemo
};

class TDataSet;

// One column of a data set, reading the value of the data set's current row.
class TField : public TObject {
public:
    TField(TDataSet* ADataSet, const String& AFieldName, TFieldType ADataType, int ASize, int AFieldNo);

    TDataSet* DataSet() const { return FDataSet; }
    const String& FieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    int Size() const { return FSize; }   // characters of a text field, decimals of a BCD field
    int FieldNo() const { return FFieldNo; }   // 1-based position in the result
    int Index() const { return FFieldNo - 1; }

    // The value in the current row; Null when the value is NULL or the result has no rows.
    // EDatabaseError "Cannot perform this operation on a closed dataset" when the set is closed.
    Variant Value() const;
    Variant AsVariant() const { return Value(); }
    bool IsNull() const;
    // Conversions of the value; NULL reads as "", 0 or 0.0. A value that cannot be converted
    // raises EConvertError / EVariantError (for example AsInteger of "abc").
    String AsString() const;
    int AsInteger() const;         // EVariantError when the value does not fit in 32 bits
    int64_t AsLargeInt() const;
    bool AsBoolean() const;        // numbers: non-zero; texts "True"/"False" (and "1"/"0")
    double AsFloat() const;
    Currency AsCurrency() const;
    // Dates and times; a text value is read as "yyyy-mm-dd hh:nn:ss" or else by the locale.
    TDateTime AsDateTime() const;

private:
    TDataSet* FDataSet;
    String FFieldName;
    TFieldType FDataType;
    int FSize;
    int FFieldNo;
};

class TFields : public TObject {
public:
    explicit TFields(TDataSet* ADataSet) : FDataSet(ADataSet) {}
    int Count() const { return static_cast<int>(FList.size()); }
    // EListError "List index out of bounds (%d)" outside 0..Count-1.
    TField* Fields(int Index) const;
    TField* FindField(const String& FieldName) const;   // compared without letter case; nullptr when absent
    TField* FieldByName(const String& FieldName) const; // EDatabaseError "Field 'x' not found"
    void Add(std::unique_ptr<TField> Field) { FList.push_back(std::move(Field)); }
    void Clear() { FList.clear(); }
    TDataSet* DataSet() const { return FDataSet; }

private:
    TDataSet* FDataSet;
    std::vector<std::unique_ptr<TField>> FList;
};

// A data set keeping the rows of its result in memory as they are read: opening reads the first
// row, moving on reads the next, RecordCount reads the rest; First goes back to the first row.
// Descendants supply the rows through InternalOpen (all at once) or FetchRow (one at a time).
class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* AOwner);
    ~TDataSet() override;

    bool Active() const { return FActive; }
    void SetActive(bool Value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }

    // Moving through the rows. Next on the last row sets Eof and stays there; First goes back to
    // the first row. On an empty result Eof and Bof are both true. EDatabaseError on a closed set.
    void First();
    void Next();
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    int RecordCount() const;          // rows of the result; EDatabaseError on a closed set
    int RecNo() const;                // 1-based current row, 0 when there is none
    bool IsEmpty() const;             // the result has no rows; EDatabaseError on a closed set

    TFields* Fields() const { return FFields.get(); }
    int FieldCount() const { return FFields->Count(); }
    TField* FindField(const String& FieldName) const { return FFields->FindField(FieldName); }
    TField* FieldByName(const String& FieldName) const { return FFields->FieldByName(FieldName); }

    // The value of column Index (0-based) in the current row, for TField.
    Variant CurrentValue(int Index) const;
    // EDatabaseError "Cannot perform this operation on a closed dataset" when closed.
    void CheckActive() const;
    // EDatabaseError "Cannot perform this operation on an open dataset" when open.
    void CheckInactive() const;

    TNotifyEvent AfterOpen;
    TNotifyEvent BeforeClose;

protected:
    using TRow = std::vector<Variant>;
    // Fills the rows and the fields (through AddField); raising leaves the set closed.
    virtual void InternalOpen() = 0;
    // Gives up what InternalOpen took; the base clears the rows and fields itself.
    virtual void InternalClose() {}
    // The next row of the result after those given so far; false when there is none.
    virtual bool FetchRow(TRow& Row) {
        (void)Row;
        return false;
    }
    void AddField(const String& Name, TFieldType DataType, int Size);
    void AddRow(TRow Row) { FRows.push_back(std::move(Row)); }

private:
    void ClearData();
    // Reads one more row into FRows; false at the end of the result.
    bool FetchMore();

    std::unique_ptr<TFields> FFields;
    std::vector<TRow> FRows;
    bool FFetchedAll = true;
    int FCurrent = -1;   // index into FRows, -1 when there is no row
    bool FActive = false;
    bool FEof = true;
    bool FBof = true;
};
