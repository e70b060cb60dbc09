// External references: SUPBOOK, EXTERNNAME and EXTERNSHEET records and the workbook's table of them.
#include "xlsAdapter/qarnUXlsReferences.h"

#include <algorithm>
#include <climits>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"
#include "xlsAdapter/qarnUXlsTokenArray.h"

namespace {

constexpr int MaxSheetIndex = 65000;
constexpr int EntriesPerPiece = 1370;     // 8220 bytes of entries per EXTERNSHEET piece
constexpr int EntryBytes = 6;
constexpr Word LocalMarker = 0x0401;
constexpr Word AddInMarker = 0x3A01;

const TRecordClassRegistration Registrations[] = {
    {{recid::ExternSheet}, &CreateRecord<TExternSheetRecord>},
    {{recid::ExternName, recid::ExternName2}, &CreateRecord<TExternNameRecord>},
    {{recid::SupBook}, &CreateRecord<TSupBookRecord>},
};

[[noreturn]] void RaiseIndex(int Index, const char16_t* Property, int Count) {
    throw Exception(ErrPropertyIndexRange, {Index, Property, 0, Count - 1});
}

// A BIFF8 string with a 16-bit count at Pos of a record chain; Pos is left after it.
String ReadChainString(const TBaseRecord*& Piece, int& Pos) {
    uint8_t Head[4];
    ReadRecordData(Piece, Pos, 3, Head);
    const int Count = GetWord(Head, 0);
    uint8_t Options = Head[2];
    int64_t After = 0;
    if (Options & 0x08) {
        ReadRecordData(Piece, Pos, 2, Head);
        After += 4 * static_cast<int64_t>(GetWord(Head, 0));
    }
    if (Options & 0x04) {
        ReadRecordData(Piece, Pos, 4, Head);
        After += GetCardinal(Head, 0);
    }
    AnsiString ShortText;
    String WideText;
    uint8_t ResultFlags = Options & 0x01;
    int CharsRead = 0;
    ReadRecordChars(Piece, Pos, ShortText, WideText, ResultFlags, Options, CharsRead, Count);
    ReadRecordData(Piece, Pos, static_cast<int>(std::min<int64_t>(After, INT_MAX)), nullptr);
    return (ResultFlags & 0x01) ? WideText : ByteStringToUnicode(ShortText);
}

void PutString(std::vector<uint8_t>& B, const String& Text) {
    const bool Wide = IsWide(Text);
    B.push_back(static_cast<uint8_t>(Text.size()));
    B.push_back(static_cast<uint8_t>(Text.size() >> 8));
    B.push_back(Wide ? 1 : 0);
    for (char16_t C : Text) {
        B.push_back(static_cast<uint8_t>(C));
        if (Wide) B.push_back(static_cast<uint8_t>(C >> 8));
    }
}

// A stored book path as the user sees it ("\x01" starts an encoded path).
String DecodeBookPath(const String& Raw) {
    if (Raw.empty() || Raw[0] == 0x02) return String();
    if (Raw[0] != 0x01) return Raw;
    String R;
    for (size_t I = 1; I < Raw.size(); ++I) {
        const char16_t C = Raw[I];
        if (C == 0x01 && I + 1 < Raw.size()) {
            const char16_t Next = Raw[++I];
            if (Next == u'@') R += u"\\\\";
            else R += String(1, Next) + u":\\";
        } else if (C == 0x02 || C == 0x03) {
            R += u'\\';
        } else if (C == 0x04) {
            R += u"..\\";
        } else {
            R += C;
        }
    }
    return R;
}

// The stored form of a book path (the reverse of DecodeBookPath).
String EncodeBookPath(const String& Book) {
    String R(1, char16_t(0x01));
    size_t I = 0;
    if (Book.size() >= 2 && Book[0] == u'\\' && Book[1] == u'\\') {
        R += u"\x01@";
        I = 2;
    } else if (Book.size() >= 3 && Book[1] == u':' && Book[2] == u'\\') {
        R += char16_t(0x01);
        R += Book[0];
        I = 3;
    }
    while (I < Book.size()) {
        if (Book.compare(I, 3, u"..\\") == 0) {
            R += char16_t(0x04);
            I += 3;
        } else {
            R += Book[I] == u'\\' ? char16_t(0x03) : Book[I];
            ++I;
        }
    }
    return R;
}

}  // namespace

void RegisterReferencesRecordClasses() {
    RegisterRecordClasses(Registrations);
}

// ---------------------------------------------------------------------------------------------
// EXTERNSHEET entries
// ---------------------------------------------------------------------------------------------
int TExternRefList::Add(std::unique_ptr<TExternRef> aEntry) {
    if (Count() >= 0xFFFF) throw Exception(ErrTooManyEntries, {Count() + 1, 0xFFFF});
    return DoAdd(std::move(aEntry));
}

void TExternRefList::Load(const TBaseRecord& Record) {
    const TBaseRecord* Piece = &Record;
    int Pos = 0;
    uint8_t B[EntryBytes];
    ReadRecordData(Piece, Pos, 2, B);
    const int N = GetWord(B, 0);
    for (int I = 0; I < N; ++I) {
        ReadRecordData(Piece, Pos, EntryBytes, B);
        Add(std::make_unique<TExternRef>(GetWord(B, 0), GetWord(B, 2), GetWord(B, 4)));
    }
}

int64_t TExternRefList::TotalSize(bool WhenEmpty) const {
    const int64_t N = Count();
    if (N == 0) return WhenEmpty ? 6 : 0;
    return EntryBytes * N + 6 + 4 * ((EntryBytes * N - 1) / (EntriesPerPiece * EntryBytes));
}

void TExternRefList::SaveToStream(TOle2File& DataStream, bool WhenEmpty) const {
    const int N = Count();
    if (N == 0) {
        if (!WhenEmpty) return;
        DataStream.WriteHeader(recid::ExternSheet, 2);
        DataStream.Write16(0);
        return;
    }
    int I = 0;
    while (I < N) {
        const int Piece = std::min(N - I, EntriesPerPiece);
        std::vector<uint8_t> B;
        B.reserve(static_cast<size_t>(2 + EntryBytes * Piece));
        if (I == 0) {
            B.push_back(static_cast<uint8_t>(N));
            B.push_back(static_cast<uint8_t>(N >> 8));
        }
        for (int K = I; K < I + Piece; ++K) {
            const TExternRef* E = Items(K);
            for (Word W : {E->SupBookRecord, E->FirstSheet, E->LastSheet}) {
                B.push_back(static_cast<uint8_t>(W));
                B.push_back(static_cast<uint8_t>(W >> 8));
            }
        }
        DataStream.WriteHeader(I == 0 ? recid::ExternSheet : recid::Continue, static_cast<Word>(B.size()));
        DataStream.WriteMem(B.data(), static_cast<int64_t>(B.size()));
        I += Piece;
    }
}

TBaseRecordClass TExternSheetRecord::ClassType() const { return &CreateRecord<TExternSheetRecord>; }

// ---------------------------------------------------------------------------------------------
// EXTERNNAME
// ---------------------------------------------------------------------------------------------
TExternNameRecord::TExternNameRecord(Word aId, Word aDataSize, TRecordData aData)
    : TBaseRecord(aId, aDataSize, std::move(aData)) {
    if (DataSize() < 8 || 8 + ReadByte(6) * ((ReadByte(7) & 1) ? 2 : 1) > DataSize()) throw Exception(ErrRecordIdInvalid, {int(Id)});
}

TBaseRecordClass TExternNameRecord::ClassType() const { return &CreateRecord<TExternNameRecord>; }

String TExternNameRecord::Name() const {
    const int Chars = NameLength();
    const bool Wide = ReadByte(7) & 1;
    String Text(static_cast<size_t>(Chars), u'\0');
    for (int I = 0; I < Chars; ++I) Text[static_cast<size_t>(I)] = Wide ? ReadWord(8 + 2 * I) : ReadByte(8 + I);
    return Text;
}

// ---------------------------------------------------------------------------------------------
// SUPBOOK
// ---------------------------------------------------------------------------------------------
TSupBookRecord::TSupBookRecord(Word aId, Word aDataSize, TRecordData aData) : TBaseRecord(aId, aDataSize, std::move(aData)) {
    if (DataSize() < 4) throw Exception(ErrRecordIdInvalid, {int(Id)});
}

TSupBookRecord::~TSupBookRecord() = default;

TBaseRecordClass TSupBookRecord::ClassType() const { return &CreateRecord<TSupBookRecord>; }

std::unique_ptr<TSupBookRecord> TSupBookRecord::CreateEmpty(int SheetCount) {
    if (SheetCount < 0 || SheetCount > MaxSheetIndex) throw Exception(ErrTooManyEntries, {SheetCount, MaxSheetIndex});
    TRecordData D(new uint8_t[4]);
    SetWord(D.get(), 0, static_cast<uint32_t>(SheetCount));
    SetWord(D.get(), 2, LocalMarker);
    return std::make_unique<TSupBookRecord>(recid::SupBook, 4, std::move(D));
}

std::unique_ptr<TSupBookRecord> TSupBookRecord::CreateExternal(const String& Book, const std::vector<String>& Sheets) {
    std::vector<uint8_t> B = {static_cast<uint8_t>(Sheets.size()), static_cast<uint8_t>(Sheets.size() >> 8)};
    PutString(B, EncodeBookPath(Book));
    for (const String& S : Sheets) PutString(B, S);
    if (B.size() > static_cast<size_t>(MaxRecordDataSize))
        throw Exception(ErrTooManyEntries, {static_cast<int64_t>(B.size()), MaxRecordDataSize});
    TRecordData D(new uint8_t[B.size()]);
    std::copy(B.begin(), B.end(), D.get());
    return std::make_unique<TSupBookRecord>(recid::SupBook, static_cast<Word>(B.size()), std::move(D));
}

std::unique_ptr<TBaseRecord> TSupBookRecord::DoCopyTo() const {
    auto Copy = std::make_unique<TSupBookRecord>(Id, DataSize(), CopyData());
    Copy->Continue = CopyContinueChain();
    for (int I = 0; I < FExternNameList.Count(); ++I) {
        std::unique_ptr<TBaseRecord> Name = FExternNameList.Items(I)->DoCopyTo();
        Copy->FExternNameList.Add(std::unique_ptr<TExternNameRecord>(static_cast<TExternNameRecord*>(Name.release())));
    }
    return Copy;
}

bool TSupBookRecord::IsLocal() const { return DataSize() == 4 && ReadWord(2) == LocalMarker; }
bool TSupBookRecord::IsAddIn() const { return DataSize() == 4 && ReadWord(2) == AddInMarker; }

std::vector<String> TSupBookRecord::Strings(int Count) const {
    std::vector<String> Result;
    if (DataSize() == 4) return Result;
    const TBaseRecord* Piece = this;
    int Pos = 2;
    for (int I = 0; I < Count; ++I) Result.push_back(ReadChainString(Piece, Pos));
    return Result;
}

String TSupBookRecord::BookName() const {
    if (IsLocal() || IsAddIn() || DataSize() == 4) return String();
    return DecodeBookPath(Strings(1)[0]);
}

String TSupBookRecord::SheetName(int SheetIndex, const TReferencesGlobals& Globals) const {
    if (SheetIndex < 0 || SheetIndex >= SheetCount()) return String();
    if (ReadWord(2) == LocalMarker && DataSize() == 4)
        return SheetIndex < Globals.SheetCount() ? Globals.GetSheetName(SheetIndex) : String();
    if (DataSize() == 4) return String();
    return Strings(SheetIndex + 2)[static_cast<size_t>(SheetIndex + 1)];
}

int TSupBookRecord::FindSheetName(const String& Name) const {
    if (DataSize() == 4) return -1;
    const std::vector<String> S = Strings(SheetCount() + 1);
    for (size_t I = 1; I < S.size(); ++I)
        if (UpperCaseUnicode(S[I]) == UpperCaseUnicode(Name)) return static_cast<int>(I - 1);
    return -1;
}

void TSupBookRecord::InsertSheets(int SheetCount) { IncWord(MutableDataSpan(0, 2).data(), 0, SheetCount, MaxSheetIndex); }

void TSupBookRecord::SaveToStream(TOle2File& Workbook) const {
    TBaseRecord::SaveToStream(Workbook);
    FExternNameList.SaveToStream(Workbook);
}

int64_t TSupBookRecord::TotalSize() const { return TBaseRecord::TotalSize() + FExternNameList.TotalSize(); }

int64_t TSupBookRecord::TotalSizeNoHeaders() const {
    int64_t Size = TBaseRecord::TotalSizeNoHeaders();
    for (int I = 0; I < FExternNameList.Count(); ++I) Size += FExternNameList.Items(I)->TotalSizeNoHeaders();
    return Size;
}

// ---------------------------------------------------------------------------------------------
// TReferences
// ---------------------------------------------------------------------------------------------
void TReferences::Clear() {
    FSupBooks.Clear();
    FExternRefs.Clear();
    FLocalSupBook = -1;
}

void TReferences::AddSupBook(std::unique_ptr<TSupBookRecord> Record) {
    const bool Local = Record->IsLocal();
    const int Index = FSupBooks.Add(std::move(Record));
    if (Local) FLocalSupBook = Index;
}

void TReferences::AddExternName(std::unique_ptr<TExternNameRecord> Record) {
    if (FSupBooks.Count() == 0) throw Exception(ErrExcelRecordsInvalid);
    TSupBookRecord* Book = FSupBooks.Items(FSupBooks.Count() - 1);
    const int64_t Before = Book->TotalSize();
    Book->AddExternName(std::move(Record));
    FSupBooks.AdaptSize(static_cast<int>(Book->TotalSize() - Before));
}

void TReferences::AddExternRef(const TBaseRecord& Record) { FExternRefs.Load(Record); }

const TExternRef& TReferences::Entry(int SheetRef) const {
    if (SheetRef < 0 || SheetRef >= FExternRefs.Count()) RaiseIndex(SheetRef, u"Sheet Reference", FExternRefs.Count());
    return *FExternRefs.Items(SheetRef);
}

const TSupBookRecord& TReferences::Book(int Index) const {
    if (Index < 0 || Index >= FSupBooks.Count()) RaiseIndex(Index, u"idx", FSupBooks.Count());
    return *FSupBooks.Items(Index);
}

bool TReferences::IsLocalEntry(int SheetRef) const {
    if (SheetRef < 0) return true;
    const TExternRef& E = Entry(SheetRef);
    return E.SupBookRecord == FLocalSupBook || Book(E.SupBookRecord).IsLocal();
}

int TReferences::GetSheet(int SheetRef) const {
    const TExternRef& E = Entry(static_cast<Word>(SheetRef));
    if (FLocalSupBook < 0 || E.SupBookRecord != FLocalSupBook || E.FirstSheet != E.LastSheet) return -1;
    if (E.FirstSheet == DeletedSheet || E.FirstSheet == BookItself) return -1;
    return E.FirstSheet;
}

int TReferences::SetSheet(int Sheet) {
    if (FLocalSupBook < 0) throw Exception(ErrLogicalError);
    for (int I = 0; I < FExternRefs.Count(); ++I) {
        const TExternRef* E = FExternRefs.Items(I);
        if (E->SupBookRecord == FLocalSupBook && E->FirstSheet == Sheet && E->LastSheet == Sheet) return I;
    }
    return FExternRefs.Add(std::make_unique<TExternRef>(static_cast<Word>(FLocalSupBook), static_cast<Word>(Sheet),
                                                        static_cast<Word>(Sheet)));
}

int TReferences::AddSheet(int SheetCount, int FirstSheet, int LastSheet) {
    if (FLocalSupBook < 0) FLocalSupBook = FSupBooks.Add(TSupBookRecord::CreateEmpty(SheetCount));
    for (int I = 0; I < FExternRefs.Count(); ++I) {
        const TExternRef* E = FExternRefs.Items(I);
        if (E->SupBookRecord == FLocalSupBook && E->FirstSheet == FirstSheet && E->LastSheet == LastSheet) return I;
    }
    return FExternRefs.Add(std::make_unique<TExternRef>(static_cast<Word>(FLocalSupBook), static_cast<Word>(FirstSheet),
                                                        static_cast<Word>(LastSheet)));
}

String TReferences::GetName(int SheetRef, int NameIndex, const TReferencesGlobals& Globals) const {
    if (IsLocalEntry(SheetRef)) {
        const TNameRecordList& Names = Globals.NameList();
        if (NameIndex < 0 || NameIndex >= Names.Count()) RaiseIndex(NameIndex, u"Name Index", Names.Count());
        return Names.Items(NameIndex)->Name();
    }
    const TSupBookRecord& B = Book(Entry(SheetRef).SupBookRecord);
    const TExternNameRecordList& Names = B.ExternNames();
    if (NameIndex < 0 || NameIndex >= Names.Count()) RaiseIndex(NameIndex, u"Name Index", Names.Count());
    return Names.Items(NameIndex)->Name();
}

TExternSheetNames TReferences::ExternSheetNames(int SheetRef, const TReferencesGlobals& Globals) const {
    const TExternRef& E = Entry(SheetRef);
    const TSupBookRecord& B = Book(E.SupBookRecord);
    TExternSheetNames N;
    if (B.IsAddIn()) {
        N.Kind = ebAddIn;
        return N;
    }
    const bool Local = B.IsLocal();
    N.Book = Local ? String() : B.BookName();
    // A book that names itself reads as this workbook with its own sheet list.
    N.Kind = Local || N.Book.empty() ? ebLocal : ebExternal;
    if (Local && (E.FirstSheet == DeletedSheet || E.LastSheet == DeletedSheet)) {
        N.Deleted = true;
        return N;
    }
    if (E.FirstSheet == BookItself) return N;
    N.FirstSheet = B.SheetName(E.FirstSheet, Globals);
    N.LastSheet = B.SheetName(E.LastSheet, Globals);
    if (Local && (N.FirstSheet.empty() || N.LastSheet.empty())) N.Deleted = true;
    return N;
}

String TReferences::GetSheetName(int SheetRef, const TReferencesGlobals& Globals) const {
    return ExternSheetPrefix(ExternSheetNames(SheetRef, Globals));
}

void TReferences::InsertSheets(int BeforeSheet, int SheetCount) {
    if (FLocalSupBook < 0) return;
    const int DeletedEnd = BeforeSheet - SheetCount;   // one past the deleted block when SheetCount < 0
    auto InBlock = [&](Word S) { return SheetCount < 0 && S < DeletedSheet && S >= BeforeSheet && S < DeletedEnd; };
    auto Moved = [&](Word S) {
        if (S >= BookItself || S < BeforeSheet) return S;
        IncMax(S, SheetCount, MaxSheetIndex);
        return S;
    };
    // Every new value is worked out before anything changes: a failure leaves the table as it was.
    std::vector<std::pair<Word, Word>> NewSheets;
    for (int I = 0; I < FExternRefs.Count(); ++I) {
        const TExternRef* E = FExternRefs.Items(I);
        Word First = E->FirstSheet, Last = E->LastSheet;
        if (E->SupBookRecord == FLocalSupBook) {
            if (InBlock(First) && InBlock(Last)) {
                First = Last = DeletedSheet;
            } else if (InBlock(First)) {
                First = static_cast<Word>(DeletedEnd);       // the range starts after the block
            } else if (InBlock(Last)) {
                Last = static_cast<Word>(BeforeSheet - 1);   // the range ends before the block
            }
            First = Moved(First);
            Last = Moved(Last);
        }
        NewSheets.emplace_back(First, Last);
    }
    TSupBookRecord* Local = FSupBooks.Items(FLocalSupBook);
    const int64_t NewCount = static_cast<int64_t>(Local->SheetCount()) + SheetCount;
    if (NewCount < 0 || NewCount > MaxSheetIndex) throw Exception(ErrTooManyEntries, {NewCount, MaxSheetIndex});
    for (int I = 0; I < FExternRefs.Count(); ++I) {
        FExternRefs.Items(I)->FirstSheet = NewSheets[static_cast<size_t>(I)].first;
        FExternRefs.Items(I)->LastSheet = NewSheets[static_cast<size_t>(I)].second;
    }
    const int64_t Before = Local->TotalSize();
    Local->InsertSheets(SheetCount);
    FSupBooks.AdaptSize(static_cast<int>(Local->TotalSize() - Before));
}

void TReferences::SaveToStream(TOle2File& DataStream) const {
    FSupBooks.SaveToStream(DataStream);
    FExternRefs.SaveToStream(DataStream, FSupBooks.Count() > 0);
}

int64_t TReferences::TotalSize() const {
    int64_t Size = FExternRefs.TotalSize(FSupBooks.Count() > 0);
    for (int I = 0; I < FSupBooks.Count(); ++I) Size += FSupBooks.Items(I)->TotalSize();
    return Size;
}
