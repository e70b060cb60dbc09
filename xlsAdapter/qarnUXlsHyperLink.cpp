// Hyperlinks: HLINK and HLINKTOOLTIP records and the sheet's list of links.
#include "xlsAdapter/qarnUXlsHyperLink.h"
#include "xlsAdapter/qarnUXlsRecordCast.h"

#include <algorithm>
#include <cstring>
#include "xlsAdapter/qarnUOle2Impl.h"

namespace {

constexpr int HeaderSize = 32;   // range, class id, version, flags
constexpr int MaxRow = 65535;
constexpr int MaxCol = 255;

// Class ids in the file's byte order.
constexpr uint8_t StdLinkId[16] = {0xD0, 0xC9, 0xEA, 0x79, 0xF9, 0xBA, 0xCE, 0x11, 0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B};
constexpr uint8_t UrlMonikerId[16] = {0xE0, 0xC9, 0xEA, 0x79, 0xF9, 0xBA, 0xCE, 0x11, 0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B};
constexpr uint8_t FileMonikerId[16] = {0x03, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// Option flags.
constexpr uint32_t HasMoniker = 0x01;
constexpr uint32_t IsAbsolute = 0x02;
constexpr uint32_t HasDisplayName = 0x14;
constexpr uint32_t HasTextMark = 0x08;
constexpr uint32_t HasGuid = 0x20;
constexpr uint32_t HasCreationTime = 0x40;
constexpr uint32_t HasFrame = 0x80;
constexpr uint32_t MonikerAsString = 0x100;

const TRecordClassRegistration Registrations[] = {
    {{recid::HLink}, &CreateRecord<THLinkRecord>},
    {{recid::HLinkToolTip}, &CreateRecord<TScreenTipRecord>},
};

[[noreturn]] void RaiseTooMany(int64_t Value, int64_t Max) { throw Exception(ErrTooManyEntries, {Value, Max}); }

String CutAtZero(String S) {
    const size_t Zero = S.find(u'\0');
    if (Zero != String::npos) S.resize(Zero);
    return S;
}

// Reads the parts of a link's data, every read checked against the data's end.
class TLinkReader {
public:
    TLinkReader(const std::vector<uint8_t>& aData, size_t aPos) : D(aData), Pos(aPos) {}
    uint32_t U32() {
        Need(4);
        Pos += 4;
        return GetCardinal(D.data(), static_cast<int64_t>(Pos - 4));
    }
    Word U16() {
        Need(2);
        Pos += 2;
        return GetWord(D.data(), static_cast<int64_t>(Pos - 2));
    }
    void Skip(size_t Count) {
        Need(Count);
        Pos += Count;
    }
    bool IdAt(const uint8_t* Id) const { return Pos + 16 <= D.size() && std::memcmp(D.data() + Pos, Id, 16) == 0; }
    String Wide(size_t Chars) {
        Need(2 * Chars);
        String S(Chars, u'\0');
        for (size_t I = 0; I < Chars; ++I) S[I] = GetWord(D.data(), static_cast<int64_t>(Pos + 2 * I));
        Pos += 2 * Chars;
        return CutAtZero(S);
    }
    String Narrow(size_t Chars) {
        Need(Chars);
        String S(Chars, u'\0');
        for (size_t I = 0; I < Chars; ++I) S[I] = D[Pos + I];
        Pos += Chars;
        return CutAtZero(S);
    }
    // A 32-bit count of characters (the terminating zero included) and the characters.
    String Counted() { return Wide(U32()); }

private:
    void Need(size_t Count) const {
        if (Count > D.size() || Pos > D.size() - Count) throw Exception(ErrReadingRecord);
    }
    const std::vector<uint8_t>& D;
    size_t Pos;
};

void Put16(std::vector<uint8_t>& B, uint32_t V) {
    B.push_back(static_cast<uint8_t>(V));
    B.push_back(static_cast<uint8_t>(V >> 8));
}
void Put32(std::vector<uint8_t>& B, uint32_t V) {
    Put16(B, V & 0xFFFF);
    Put16(B, V >> 16);
}
void PutChars(std::vector<uint8_t>& B, const String& S) {
    for (char16_t C : S) Put16(B, C);
}
// A 32-bit character count with the terminating zero, the characters and the zero.
void PutCounted(std::vector<uint8_t>& B, const String& S) {
    Put32(B, static_cast<uint32_t>(S.size() + 1));
    PutChars(B, S);
    Put16(B, 0);
}

void CheckRange(const TXlsCellRange& R) {
    for (int Row : {R.Top, R.Bottom})
        if (Row < 0 || Row > MaxRow) throw Exception(ErrInvalidRow, {Row});
    for (int Col : {R.Left, R.Right})
        if (Col < 0 || Col > MaxCol) throw Exception(ErrInvalidColumn, {Col});
}

// One bound after Shift rows (columns) were inserted at Pos, or deleted there when Shift is
// negative: a bound at or after Pos moves; one in the deleted block closes up on it.
int MovedBound(int Value, int Pos, int Shift, bool IsLast) {
    if (Shift == 0 || Value < Pos) return Value;
    return Shift > 0 ? Value + Shift : std::max(Value + Shift, IsLast ? Pos - 1 : Pos);
}

}  // namespace

void RegisterHyperLinkRecordClasses() {
    RegisterRecordClasses(Registrations);
}

// ---------------------------------------------------------------------------------------------
// HLINKTOOLTIP
// ---------------------------------------------------------------------------------------------
TScreenTipRecord::TScreenTipRecord(Word aId, Word aDataSize, TRecordData aData) : TBaseRecord(aId, aDataSize, std::move(aData)) {
    if (DataSize() < 10) throw Exception(ErrRecordIdInvalid, {int(Id)});
}

TBaseRecordClass TScreenTipRecord::ClassType() const { return &CreateRecord<TScreenTipRecord>; }

std::unique_ptr<TScreenTipRecord> TScreenTipRecord::CreateNew(const String& Text) {
    auto Tip = std::make_unique<TScreenTipRecord>(recid::HLinkToolTip, 12, TRecordData(new uint8_t[12]()));
    Tip->SetText(Text);
    return Tip;
}

String TScreenTipRecord::Text() const {
    std::vector<uint8_t> D(DataSpan().begin(), DataSpan().end());
    return TLinkReader(D, 10).Wide((DataSize() - 10) / 2);
}

void TScreenTipRecord::SetText(const String& Value) {
    std::vector<uint8_t> B;
    Put16(B, recid::HLinkToolTip);
    for (int I = 0; I < 4; ++I) Put16(B, 0);
    PutChars(B, Value);
    Put16(B, 0);
    if (B.size() > static_cast<size_t>(MaxRecordDataSize)) RaiseTooMany(static_cast<int64_t>(B.size()), MaxRecordDataSize);
    TRecordData D(new uint8_t[B.size()]);
    std::memcpy(D.get(), B.data(), B.size());
    AssignData(std::move(D), static_cast<Word>(B.size()));
}

// ---------------------------------------------------------------------------------------------
// HLINK: the record
// ---------------------------------------------------------------------------------------------
THLinkRecord::THLinkRecord(Word aId, Word aDataSize, TRecordData aData) : TBaseRecord(aId, aDataSize, std::move(aData)) {
    if (DataSize() < HeaderSize) throw Exception(ErrRecordIdInvalid, {int(Id)});
}

THLinkRecord::~THLinkRecord() = default;

TBaseRecordClass THLinkRecord::ClassType() const { return &CreateRecord<THLinkRecord>; }

std::unique_ptr<THLinkRecord> THLinkRecord::CreateNew(const TXlsCellRange& CellRange, const THyperLink& HLink) {
    CheckRange(CellRange);
    auto R = std::make_unique<THLinkRecord>(recid::HLink, HeaderSize, TRecordData(new uint8_t[HeaderSize]()));
    R->SetCellRange(CellRange);
    R->WriteBytes(8, StdLinkId);
    R->WriteCardinal(24, 2);
    R->SetProperties(HLink);
    return R;
}

std::vector<uint8_t> THLinkRecord::AllData() const {
    std::vector<uint8_t> D;
    for (const TBaseRecord* P = this; P; P = P->Continue.get()) D.insert(D.end(), P->DataSpan().begin(), P->DataSpan().end());
    return D;
}

void THLinkRecord::ReplaceData(const std::vector<uint8_t>& D) {
    if (D.size() > static_cast<size_t>(MaxRecordDataSize)) RaiseTooMany(static_cast<int64_t>(D.size()), MaxRecordDataSize);
    TRecordData New(new uint8_t[D.size()]);
    std::memcpy(New.get(), D.data(), D.size());
    AssignData(std::move(New), static_cast<Word>(D.size()));
    Continue.reset();
}

void THLinkRecord::AttachFollower(std::unique_ptr<TBaseRecord> aFollower) {
    if (!aFollower) return;
    if (aFollower->Id != recid::HLinkToolTip) throw Exception(ErrExcelRecordsInvalid);
    if (!dynamic_cast<TScreenTipRecord*>(aFollower.get())) {
        // Read while its class was not registered: take it in its own class.
        const Word Size = aFollower->DataSize();
        auto Tip = std::make_unique<TScreenTipRecord>(aFollower->Id, Size, aFollower->ReleaseData());
        Tip->Continue = std::move(aFollower->Continue);
        FHint = std::move(Tip);
        return;
    }
    FHint = TakeRecordAs<TScreenTipRecord>(aFollower);
}

// ---------------------------------------------------------------------------------------------
// HLINK: properties
// ---------------------------------------------------------------------------------------------
THyperLink THLinkRecord::GetProperties() const {
    const std::vector<uint8_t> D = AllData();
    const uint32_t Flags = OptionFlags();
    TLinkReader R(D, HeaderSize);
    THyperLink L;
    if ((Flags & HasDisplayName) == HasDisplayName) L.Description = R.Counted();
    if (Flags & HasFrame) L.TargetFrame = R.Counted();
    const bool Plain = !(Flags & (HasGuid | HasCreationTime));
    if (Plain && (Flags & (HasMoniker | IsAbsolute)) == (HasMoniker | IsAbsolute) && !(Flags & MonikerAsString) &&
        R.IdAt(UrlMonikerId)) {
        R.Skip(16);
        L.LinkType = hl_URL;
        L.Text = R.Wide(R.U32() / 2);
    } else if (Plain && (Flags & HasMoniker) && !(Flags & MonikerAsString) && R.IdAt(FileMonikerId)) {
        R.Skip(16);
        L.LinkType = hl_LocalFile;
        const int Up = R.U16();
        const String Short = R.Narrow(R.U32());
        R.Skip(24);
        const uint32_t ExtSize = R.U32();
        String Path = Short;
        if (ExtSize != 0) {
            const uint32_t Bytes = R.U32();
            // Only the marker 3 announces a UTF-16 path; other writers put other data here.
            if (R.U16() == 3) Path = R.Wide(Bytes / 2);
        }
        for (int I = 0; I < Up; ++I) L.Text += u"..\\";
        L.Text += Path;
    } else if (Plain && (Flags & (HasMoniker | IsAbsolute | MonikerAsString)) == (HasMoniker | IsAbsolute | MonikerAsString)) {
        L.LinkType = hl_UNC;
        L.Text = R.Counted();
    } else {
        L.LinkType = hl_CurrentWorkbook;
    }
    if (Flags & HasTextMark) L.TextMark = R.Counted();
    if (FHint) L.Hint = FHint->Text();
    return L;
}

void THLinkRecord::SetProperties(const THyperLink& HLink) {
    const std::span<const uint8_t> Head = DataSpan(0, HeaderSize);
    std::vector<uint8_t> B(Head.begin(), Head.end());
    uint32_t Flags = 0;
    if (!HLink.Description.empty()) {
        Flags |= HasDisplayName;
        PutCounted(B, HLink.Description);
    }
    if (!HLink.TargetFrame.empty()) {
        Flags |= HasFrame;
        PutCounted(B, HLink.TargetFrame);
    }
    switch (HLink.LinkType) {
        case hl_URL: {
            Flags = (Flags & ~0x163u) | HasMoniker | IsAbsolute;
            B.insert(B.end(), UrlMonikerId, UrlMonikerId + 16);
            Put32(B, static_cast<uint32_t>(2 * (HLink.Text.size() + 1)));
            PutChars(B, HLink.Text);
            Put16(B, 0);
            break;
        }
        case hl_LocalFile: {
            Flags = (Flags & ~0x161u) | HasMoniker;
            B.insert(B.end(), FileMonikerId, FileMonikerId + 16);
            String Path = HLink.Text;
            int Up = 0;
            while (Path.compare(0, 3, u"..\\") == 0) {
                Path.erase(0, 3);
                ++Up;
            }
            Put16(B, static_cast<uint32_t>(Up));
            Put32(B, static_cast<uint32_t>(Path.size() + 1));
            const size_t At = B.size();
            B.resize(At + Path.size());
            WideToByteArray(Path, B.data(), static_cast<int64_t>(At));
            B.push_back(0);
            Put32(B, 0xDEADFFFF);
            B.insert(B.end(), 20, 0);
            if (IsWide(Path)) {
                Put32(B, static_cast<uint32_t>(2 * Path.size() + 6));
                Put32(B, static_cast<uint32_t>(2 * Path.size()));
                Put16(B, 3);
                PutChars(B, Path);
            } else {
                Put32(B, 0);
            }
            break;
        }
        case hl_UNC:
            Flags = (Flags & ~0x163u) | HasMoniker | IsAbsolute | MonikerAsString;
            PutCounted(B, HLink.Text);
            break;
        case hl_CurrentWorkbook:
        default:
            Flags &= ~0x163u;
            break;
    }
    if (!HLink.TextMark.empty()) {
        Flags |= HasTextMark;
        PutCounted(B, HLink.TextMark);
    }
    SetWord(B.data(), 28, Flags);
    ReplaceData(B);
    if (HLink.Hint.empty()) FHint.reset();
    else if (FHint) FHint->SetText(HLink.Hint);
    else FHint = TScreenTipRecord::CreateNew(HLink.Hint);
}

TXlsCellRange THLinkRecord::GetCellRange() const { return TXlsCellRange{FirstCol(), FirstRow(), LastCol(), LastRow()}; }

void THLinkRecord::SetCellRange(const TXlsCellRange& Range) {
    SetFirstRow(Range.Top);
    SetLastRow(Range.Bottom);
    SetFirstCol(Range.Left);
    SetLastCol(Range.Right);
}

THLinkRecord* THLinkRecord::Offset(int DeltaRow, int DeltaCol) {
    TXlsCellRange R = GetCellRange();
    R.Top += DeltaRow;
    R.Bottom += DeltaRow;
    R.Left += DeltaCol;
    R.Right += DeltaCol;
    for (int Row : {R.Top, R.Bottom})
        if (Row < 0 || Row > MaxRow) RaiseTooMany(Row, MaxRow);
    for (int Col : {R.Left, R.Right})
        if (Col < 0 || Col > MaxCol) RaiseTooMany(Col, MaxCol);
    SetCellRange(R);
    return this;
}

// ---------------------------------------------------------------------------------------------
// HLINK: rows and columns
// ---------------------------------------------------------------------------------------------
TXlsCellRange THLinkRecord::ArrangedRange(const TXlsCellRange& Range, int RowCount, int ColCount,
                                          const TSheetInfo& SheetInfo) const {
    TXlsCellRange R = GetCellRange();
    if (SheetInfo.InsSheet < 0 || SheetInfo.InsSheet != SheetInfo.FormulaSheet) return R;
    if (RowCount != 0 && R.Left >= Range.Left && R.Right <= Range.Right) {
        const int Shift = RowCount * (Range.Bottom - Range.Top + 1);
        R.Top = MovedBound(R.Top, Range.Top, Shift, false);
        R.Bottom = MovedBound(R.Bottom, Range.Top, Shift, true);
        for (int Row : {R.Top, R.Bottom})
            if (Row > MaxRow) RaiseTooMany(Row, MaxRow);
    }
    if (ColCount != 0 && R.Top >= Range.Top && R.Bottom <= Range.Bottom) {
        const int Shift = ColCount * (Range.Right - Range.Left + 1);
        R.Left = MovedBound(R.Left, Range.Left, Shift, false);
        R.Right = MovedBound(R.Right, Range.Left, Shift, true);
        for (int Col : {R.Left, R.Right})
            if (Col > MaxCol) RaiseTooMany(Col, MaxCol);
    }
    return R;
}

void THLinkRecord::ArrangeInsertRange(const TXlsCellRange& Range, int RowCount, int ColCount, const TSheetInfo& SheetInfo) {
    SetCellRange(ArrangedRange(Range, RowCount, ColCount, SheetInfo));
}

bool THLinkRecord::Intersects(const TXlsCellRange& Range) const {
    return !(LastRow() < Range.Top || FirstRow() > Range.Bottom || LastCol() < Range.Left || FirstCol() > Range.Right);
}

bool THLinkRecord::Inside(const TXlsCellRange& Range) const {
    return FirstRow() >= Range.Top && LastRow() <= Range.Bottom && FirstCol() >= Range.Left && LastCol() <= Range.Right;
}

// ---------------------------------------------------------------------------------------------
// HLINK: saving, sizes, copies
// ---------------------------------------------------------------------------------------------
void THLinkRecord::SaveToStream(TOle2File& Workbook) const {
    TBaseRecord::SaveToStream(Workbook);
    if (!FHint) return;
    // The tip covers the cells of its link.
    std::vector<uint8_t> Tip(FHint->DataSpan().begin(), FHint->DataSpan().end());
    SetWord(Tip.data(), 2, FirstRow());
    SetWord(Tip.data(), 4, LastRow());
    SetWord(Tip.data(), 6, FirstCol());
    SetWord(Tip.data(), 8, LastCol());
    FHint->SaveDataToStream(Workbook, Tip.data());
    for (const TBaseRecord* P = FHint->Continue.get(); P; P = P->Continue.get()) P->SaveToStream(Workbook);
}

void THLinkRecord::SaveRangeToStream(TOle2File& Workbook, const TXlsCellRange& Range) const {
    if (Intersects(Range)) SaveToStream(Workbook);
}

int64_t THLinkRecord::TotalSize() const { return TBaseRecord::TotalSize() + (FHint ? FHint->TotalSize() : 0); }

int64_t THLinkRecord::TotalSizeNoHeaders() const {
    return TBaseRecord::TotalSizeNoHeaders() + (FHint ? FHint->TotalSizeNoHeaders() : 0);
}

int64_t THLinkRecord::TotalRangeSize(const TXlsCellRange& Range) const { return Intersects(Range) ? TotalSize() : 0; }

std::unique_ptr<TBaseRecord> THLinkRecord::DoCopyTo() const {
    auto Copy = std::make_unique<THLinkRecord>(Id, DataSize(), CopyData());
    Copy->Continue = CopyContinueChain();
    Copy->FHint = CopyRecordAs(FHint.get());
    return Copy;
}

// ---------------------------------------------------------------------------------------------
// THLinkList
// ---------------------------------------------------------------------------------------------
namespace {

std::unique_ptr<THLinkRecord> CopyOf(const THLinkRecord& R) {
    return CopyRecordAs(&R);
}

}  // namespace

int THLinkList::Add(std::unique_ptr<THLinkRecord> aRecord) {
    FSorted = false;
    return DoAdd(std::move(aRecord));
}

void THLinkList::Sort() {
    std::stable_sort(FList.begin(), FList.end(), [](const std::unique_ptr<THLinkRecord>& A, const std::unique_ptr<THLinkRecord>& B) {
        if (A->FirstRow() != B->FirstRow()) return A->FirstRow() < B->FirstRow();
        return A->FirstCol() < B->FirstCol();
    });
    FSorted = true;
}

void THLinkList::EnsureSorted() const {
    // Sorting changes the order of the links only.
    if (!FSorted) const_cast<THLinkList*>(this)->Sort();
}

void THLinkList::CopyFrom(const THLinkList& List) {
    if (&List == this) return;
    Clear();
    for (const auto& L : List.FList) DoAdd(CopyOf(*L));
    FSorted = List.FSorted;
}

void THLinkList::CopyObjectsFrom(const THLinkList* List, const TXlsCellRange& CopyRange, int RowOfs, int ColOfs) {
    if (!List) return;
    std::vector<std::unique_ptr<THLinkRecord>> Copies;
    for (const auto& L : List->FList)
        if (L->Inside(CopyRange)) {
            Copies.push_back(CopyOf(*L));
            Copies.back()->Offset(RowOfs, ColOfs);
        }
    for (auto& C : Copies) Add(std::move(C));
}

void THLinkList::SaveToStream(TOle2File& DataStream) const {
    EnsureSorted();
    for (const auto& L : FList) L->SaveToStream(DataStream);
}

void THLinkList::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& Range) const {
    EnsureSorted();
    for (const auto& L : FList) L->SaveRangeToStream(DataStream, Range);
}

int64_t THLinkList::TotalSize() const {
    int64_t Size = 0;
    for (const auto& L : FList) Size += L->TotalSize();
    return Size;
}

int64_t THLinkList::TotalRangeSize(const TXlsCellRange& Range) const {
    int64_t Size = 0;
    for (const auto& L : FList) Size += L->TotalRangeSize(Range);
    return Size;
}

void THLinkList::InsertAndCopyRange(const TXlsCellRange& SourceRange, int DestRow, int DestCol, int RowCount, int ColCount,
                                    const TSheetInfo& SheetInfo) {
    if (SheetInfo.InsSheet < 0 || SheetInfo.InsSheet != SheetInfo.FormulaSheet) return;
    const int Height = SourceRange.Bottom - SourceRange.Top + 1;
    const int Width = SourceRange.Right - SourceRange.Left + 1;
    // The inserted rows start at DestRow and span the source's columns; the inserted columns start
    // at DestCol and span the source's rows.
    const TXlsCellRange RowsAt{SourceRange.Left, DestRow, SourceRange.Right, DestRow + Height - 1};
    const TXlsCellRange ColsAt{DestCol, SourceRange.Top, DestCol + Width - 1, SourceRange.Bottom};

    // Where every link goes and which copies are made is worked out on copies of the links, so that
    // a link that cannot move leaves the list as it was.
    std::vector<std::unique_ptr<THLinkRecord>> After;
    for (const auto& L : FList) {
        auto C = CopyOf(*L);
        if (RowCount > 0) C->ArrangeInsertRange(RowsAt, RowCount, 0, SheetInfo);
        if (ColCount > 0) C->ArrangeInsertRange(ColsAt, 0, ColCount, SheetInfo);
        After.push_back(std::move(C));
    }
    TXlsCellRange Source = SourceRange;
    if (RowCount > 0 && DestRow <= Source.Top) {
        Source.Top += RowCount * Height;
        Source.Bottom += RowCount * Height;
    }
    if (ColCount > 0 && DestCol <= Source.Left) {
        Source.Left += ColCount * Width;
        Source.Right += ColCount * Width;
    }
    std::vector<std::unique_ptr<THLinkRecord>> Copies;
    for (const auto& L : After) {
        if (!L->Inside(Source)) continue;
        for (int K = 0; K < RowCount; ++K) {
            Copies.push_back(CopyOf(*L));
            Copies.back()->Offset(DestRow + K * Height - Source.Top, DestCol - Source.Left);
        }
        for (int K = 0; K < ColCount; ++K) {
            Copies.push_back(CopyOf(*L));
            Copies.back()->Offset(DestRow - Source.Top, DestCol + K * Width - Source.Left);
        }
    }
    for (size_t I = 0; I < After.size(); ++I) FList[I]->SetCellRange(After[I]->GetCellRange());
    FSorted = false;
    for (auto& C : Copies) Add(std::move(C));
}

void THLinkList::DeleteRange(const TXlsCellRange& Range, int RowCount, int ColCount, const TSheetInfo& SheetInfo) {
    if (SheetInfo.InsSheet < 0 || SheetInfo.InsSheet != SheetInfo.FormulaSheet) return;
    FSorted = false;
    const int Height = Range.Bottom - Range.Top + 1;
    const int Width = Range.Right - Range.Left + 1;
    const TXlsCellRange Block{Range.Left, Range.Top, Range.Right + (std::max(ColCount, 1) - 1) * Width,
                              Range.Bottom + (std::max(RowCount, 1) - 1) * Height};
    for (int I = Count() - 1; I >= 0; --I) {
        THLinkRecord* L = FList[I].get();
        if (L->Inside(Block)) {
            Delete(I);
            continue;
        }
        const TXlsCellRange R = L->ArrangedRange(Range, -RowCount, -ColCount, SheetInfo);
        if (R.Bottom < R.Top || R.Right < R.Left) Delete(I);
        else L->SetCellRange(R);
    }
}
