// FONT and FORMAT records, their lists, and the texts of the built-in number formats.
#include <algorithm>
#include <cstring>
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsStrings.h"
#include "xlsAdapter/qarnUXlsXF.h"

QARN_RECORD_CLASS_TYPE(TFontRecord)
QARN_RECORD_CLASS_TYPE(TFormatRecord)

namespace {
const TRecordClassRegistration Registrations[] = {
    {{recid::Font}, &CreateRecord<TFontRecord>},
    {{recid::Format}, &CreateRecord<TFormatRecord>},
};

constexpr int FontFixedSize = 14;
constexpr Word FirstUserFormatId = 164;

// Built-in number formats; ids 14 and 22 are replaced by the locale's order.
const char16_t* const BuiltInTexts[50] = {
    u"", u"0", u"0.00", u"#,##0", u"#,##0.00", u"", u"", u"", u"", u"0%",
    u"0.00%", u"0.00E+00", u"?/?", u"# ?\?/??", u"mm/dd/YYYY", u"DD-MMM-YY", u"DD-MMM", u"MMM-YY",
    u"h:mm AM/PM", u"h:mm:ss AM/PM",
    u"hh:mm", u"hh:mm:ss", u"mm/dd/YYYY hh:mm", u"", u"", u"", u"", u"", u"", u"",
    u"", u"", u"", u"", u"", u"", u"", u"#,##0 _$;-#,##0 _$", u"#,##0 _$;[Red]-#,##0 _$",
    u"#,##0.00 _$;-#,##0.00 _$",
    u"#,##0.00 _$;[Red]-#,##0.00 _$", u"", u"", u"", u"", u"mm:ss", u"[h]:mm:ss", u"mm:ss,0", u"##0.0E+0", u"@",
};

// The locale's short date as a number format: day, month and year in the locale's order, or
// empty when its short date format names none of them.
String LocaleDateFormat() {
    const TFormatSettings& S = DefaultFormatSettings();
    const String Sep(1, S.DateSeparator);
    for (char16_t C : S.ShortDateFormat) {
        switch (C) {
            case u'y':
            case u'Y':
                return u"YYYY" + Sep + u"mm" + Sep + u"dd";
            case u'm':
            case u'M':
                return u"mm" + Sep + u"dd" + Sep + u"YYYY";
            case u'd':
            case u'D':
                return u"dd" + Sep + u"mm" + Sep + u"YYYY";
            default:
                break;
        }
    }
    return String();
}

}  // namespace

String BuiltInFormatText(int id) {
    if (id < 0 || id >= 50) return String();
    if (id == 14 || id == 22) {
        String Date = LocaleDateFormat();
        if (!Date.empty()) {
            if (id == 22) Date += u" hh" + String(1, DefaultFormatSettings().TimeSeparator) + u"mm";
            return Date;
        }
    }
    return BuiltInTexts[id];
}

// ---------------------------------------------------------------------------------------------
// FONT
// ---------------------------------------------------------------------------------------------
TFontRecord::TFontRecord(Word aId, Word aDataSize, TRecordData aData) : TBaseRecord(aId, aDataSize, std::move(aData)) {
    RequireDataSize(FontFixedSize);
}

std::unique_ptr<TFontRecord> TFontRecord::CreateFromVeskFont(const TVeskFont& aFont) {
    const std::vector<uint8_t> Name = TExcelString(1, aFont.Name, true).Bytes();
    std::vector<uint8_t> B(FontFixedSize, 0);
    uint8_t* D = B.data();
    SetWord(D, 0, aFont.Size20);
    SetWord(D, 2, (aFont.Style.Contains(flsItalic) ? 0x0002u : 0u) | (aFont.Style.Contains(flsStrikeOut) ? 0x0008u : 0u));
    SetWord(D, 4, static_cast<uint32_t>(aFont.ColorIndex + 7));
    SetWord(D, 6, aFont.Style.Contains(flsBold) ? 700 : 400);
    SetWord(D, 8, aFont.Style.Contains(flsSubscript) ? 2 : (aFont.Style.Contains(flsSuperscript) ? 1 : 0));
    uint8_t Underline = 0;
    switch (aFont.Underline) {
        case fu_Single: Underline = 0x01; break;
        case fu_Double: Underline = 0x02; break;
        case fu_SingleAccounting: Underline = 0x21; break;
        case fu_DoubleAccounting: Underline = 0x22; break;
        default: break;
    }
    D[10] = Underline;
    D[11] = aFont.Family;
    D[12] = aFont.CharSet;
    B.insert(B.end(), Name.begin(), Name.end());
    return NewRecordFromBytes<TFontRecord>(0x0031, B);
}

String TFontRecord::Name() const {
    // The usual name lies whole in the record: a 1-byte count, a flag byte and the characters.
    // Anything else (runs, far-east data, a name cut by the record's end) is read the general way.
    if (DataSize() >= FontFixedSize + 2) {
        const int Count = ReadByte(FontFixedSize);
        const uint8_t Flags = ReadByte(FontFixedSize + 1);
        const bool Wide = (Flags & xlsstr::Wide) != 0;
        if (!(Flags & (xlsstr::RichText | xlsstr::FarEast)) && FontFixedSize + 2 + Count * (Wide ? 2 : 1) <= DataSize()) {
            const uint8_t* P = DataSpan(FontFixedSize + 2, Count * (Wide ? 2 : 1)).data();
            String Result(static_cast<size_t>(Count), u'\0');
            for (int I = 0; I < Count; ++I) Result[I] = Wide ? static_cast<char16_t>(GetWord(P, 2 * I)) : P[I];
            return Result;
        }
    }
    const TBaseRecord* Piece = this;
    int Pos = FontFixedSize;
    return TExcelString(1, Piece, Pos).Value();
}

Word TFontRecord::Height() const { return ReadWord(0); }

int TFontRecord::ColorIndex() const { return static_cast<int>(ReadWord(4)) - 8; }

Byte TFontRecord::Family() const { return ReadByte(11); }

Byte TFontRecord::Charset() const { return ReadByte(12); }

SetOfTVeskFontStyle TFontRecord::Style() const {
    SetOfTVeskFontStyle Result;
    const Word Flags = ReadWord(2);
    if (Flags & 0x0002) Result.Include(flsItalic);
    if (Flags & 0x0008) Result.Include(flsStrikeOut);
    if (ReadWord(6) == 700) Result.Include(flsBold);
    const Word Escapement = ReadWord(8);
    if (Escapement == 1) Result.Include(flsSuperscript);
    else if (Escapement == 2) Result.Include(flsSubscript);
    return Result;
}

TVeskUnderline TFontRecord::Underline() const {
    switch (ReadByte(10)) {
        case 0x01: return fu_Single;
        case 0x02: return fu_Double;
        case 0x21: return fu_SingleAccounting;
        case 0x22: return fu_DoubleAccounting;
        default: return fu_None;
    }
}

TVeskFont TFontRecord::VeskFont() const {
    TVeskFont F;
    F.Name = Name();
    F.Size20 = Height();
    F.ColorIndex = static_cast<int>(ReadWord(4)) - 7;
    F.Style = Style();
    F.Underline = Underline();
    F.Family = Family();
    F.CharSet = Charset();
    return F;
}

int TFontRecordList::PositionOfIndex(int FontIndex) const {
    const int Position = FontIndex > 3 ? FontIndex - 1 : FontIndex;
    return Position >= 0 && Position < Count() ? Position : -1;
}

int TFontRecordList::AddFont(const TVeskFont& aFont) {
    std::unique_ptr<TFontRecord> Font = TFontRecord::CreateFromVeskFont(aFont);
    for (int I = 0; I < Count(); ++I) {
        const TFontRecord* R = Items(I);
        if (R && std::ranges::equal(R->DataSpan(), Font->DataSpan()))
            return IndexOfPosition(I);
    }
    // An XF stores the font index in 16 bits.
    const int Index = IndexOfPosition(Count());
    if (Index > 0xFFFF) throw Exception(ErrTooManyEntries, {Index, 0xFFFF});
    Add(std::move(Font));
    return Index;
}

// ---------------------------------------------------------------------------------------------
// FORMAT
// ---------------------------------------------------------------------------------------------
TFormatRecord::TFormatRecord(Word aId, Word aDataSize, TRecordData aData) : TBaseRecord(aId, aDataSize, std::move(aData)) {
    RequireDataSize(2);
}

std::unique_ptr<TFormatRecord> TFormatRecord::CreateFromData(const String& Fmt, Word NewID) {
    std::vector<uint8_t> B(2, 0);
    SetWord(B.data(), 0, NewID);
    const std::vector<uint8_t> Text = TExcelString(2, Fmt, false).Bytes();
    B.insert(B.end(), Text.begin(), Text.end());
    if (B.size() > size_t(MaxRecordDataSize)) throw Exception(ErrInvalidStringRecord);
    return NewRecordFromBytes<TFormatRecord>(0x041E, B);
}

Word TFormatRecord::FormatId() const { return ReadWord(0); }

String TFormatRecord::Value() const {
    const TBaseRecord* Piece = this;
    int Pos = 2;
    return TExcelString(2, Piece, Pos).Value();
}

void TFormatRecordList::Notify(TBaseRecord* Item, TListNotification Action) {
    TTypedRecordList<TFormatRecord>::Notify(Item, Action);
    if (Action == lnAdded) FSorted = false;
}

void TFormatRecordList::Sort() {
    std::stable_sort(FList.begin(), FList.end(), [](const std::unique_ptr<TBaseRecord>& A, const std::unique_ptr<TBaseRecord>& B) {
        if (!A || !B) return A && !B;   // empty elements last
        return static_cast<const TFormatRecord*>(A.get())->FormatId() < static_cast<const TFormatRecord*>(B.get())->FormatId();
    });
    FSorted = true;
}

bool TFormatRecordList::Find(int aItem, int& Index) {
    if (!FSorted) Sort();
    auto It = std::partition_point(FList.begin(), FList.end(), [aItem](const std::unique_ptr<TBaseRecord>& R) {
        return R && static_cast<const TFormatRecord*>(R.get())->FormatId() < aItem;
    });
    Index = static_cast<int>(It - FList.begin());
    return It != FList.end() && *It && static_cast<const TFormatRecord*>(It->get())->FormatId() == aItem;
}

int TFormatRecordList::AddFormat(const String& Fmt) {
    for (int I = 0; I < Count(); ++I)
        if (const TFormatRecord* R = Items(I); R && R->Value() == Fmt) return R->FormatId();
    for (int Id = 0; Id < 50; ++Id)
        if (BuiltInFormatText(Id) == Fmt) return Id;

    int NewId = FirstUserFormatId;
    if (Count() > 0) {
        if (!FSorted) Sort();
        for (int I = Count() - 1; I >= 0; --I)
            if (const TFormatRecord* R = Items(I)) {
                NewId = std::max<int>(R->FormatId() + 1, FirstUserFormatId);
                break;
            }
    }
    // Format ids are 16-bit: a list that reached the last id takes no more formats.
    if (NewId > 0xFFFF) throw Exception(ErrTooManyEntries, {NewId, 0xFFFF});
    Add(TFormatRecord::CreateFromData(Fmt, static_cast<Word>(NewId)));
    return NewId;
}

String TFormatRecordList::GetFormat(int FormatId) {
    int Index;
    if (Find(FormatId, Index)) return Items(Index)->Value();
    return BuiltInFormatText(FormatId);
}
