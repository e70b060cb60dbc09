// XF records: their fields, the conversion to and from TVeskFormat, and the XF list.
#include "xlsAdapter/qarnUXlsXF.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"

#include <algorithm>
#include <cstring>
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"

QARN_RECORD_CLASS_TYPE(TXFRecord)
QARN_RECORD_CLASS_TYPE(TStyleRecord)

namespace {
const TRecordClassRegistration Registrations[] = {
    {{recid::XF}, &CreateRecord<TXFRecord>},
    {{recid::Style}, &CreateRecord<TStyleRecord>},
};

constexpr int XFSize = 20;

// A border colour as stored: the interface index plus 7, kept within 8..64.
uint32_t StoredBorderColor(int ColorIndex) {
    const uint32_t V = static_cast<uint32_t>(ColorIndex + 7) & 0x7F;
    return std::clamp<uint32_t>(V, 8, 64);
}

// A border colour as read: a stored index above 7 less 7, anything else 1.
int BorderColorOf(uint32_t Stored) { return Stored > 7 ? static_cast<int>(Stored) - 7 : 1; }

// Values beyond the interface's enumerations (later or damaged files) read as the defaults.
TVeskBorderStyle BorderStyleOf(uint32_t V) {
    return V <= fbs_Slanted_dash_dot ? static_cast<TVeskBorderStyle>(V) : fbs_None;
}

}  // namespace

TXFRecord::TXFRecord(Word aId, Word aDataSize, TRecordData aData) : TBaseRecord(aId, aDataSize, std::move(aData)) {
    RequireDataSize(XFSize);
}

// ---------------------------------------------------------------------------------------------
// Fields
// ---------------------------------------------------------------------------------------------
Word TXFRecord::FontIndex() const { return ReadWord(0); }

Word TXFRecord::FormatIndex() const { return ReadWord(2); }

int TXFRecord::GetActualFontIndex(const TFontRecordList& FontList) const {
    if (FontList.Count() == 0) return -1;
    const int Position = FontList.PositionOfIndex(FontIndex());
    return Position < 0 ? 0 : Position;
}

int TXFRecord::CellPattern() const { return static_cast<int>((ReadCardinal(14) >> 26) & 0x3F); }

int TXFRecord::CellFgColorIndex() const { return static_cast<int>(ReadWord(18) & 0x7F) - 7; }

int TXFRecord::CellBgColorIndex() const { return static_cast<int>((ReadWord(18) >> 7) & 0x7F) - 7; }

TVeskBorderStyle TXFRecord::GetBorderStyle(int aPos, int FirstBit) const {
    return BorderStyleOf((ReadWord(aPos) >> FirstBit) & 0x0F);
}

int TXFRecord::GetBorderColorIndex(int aPos, int FirstBit) const {
    return BorderColorOf((ReadWord(aPos) >> FirstBit) & 0x7F);
}

TVeskBorderStyle TXFRecord::GetBorderStyleExt(int aPos, int FirstBit) const {
    return BorderStyleOf((ReadCardinal(aPos) >> FirstBit) & 0x0F);
}

int TXFRecord::GetBorderColorIndexExt(int aPos, int FirstBit) const {
    return BorderColorOf((ReadCardinal(aPos) >> FirstBit) & 0x7F);
}

TVeskDiagonalBorder TXFRecord::DiagonalStyle() const {
    return static_cast<TVeskDiagonalBorder>((ReadWord(12) >> 14) & 0x03);
}

THVeskAlignment TXFRecord::HAlign() const {
    const int V = ReadByte(6) & 0x07;
    return V <= fha_center_across_selection ? static_cast<THVeskAlignment>(V) : fha_general;
}

TVVeskAlignment TXFRecord::VAlign() const {
    const int V = (ReadByte(6) >> 4) & 0x07;
    return V <= fva_distributed ? static_cast<TVVeskAlignment>(V) : fva_bottom;
}

Byte TXFRecord::Rotation() const { return ReadByte(7); }

bool TXFRecord::WrapText() const { return (ReadByte(6) & 0x08) != 0; }

void TXFRecord::FillMisc(bool& Locked, bool& Hidden, int& Parent, bool& aWrapText, bool& ShrinkToFit, Byte& aRotation,
                         Byte& Indent) const {
    const Word Protection = ReadWord(4);
    Locked = (Protection & 0x0001) != 0;
    Hidden = (Protection & 0x0002) != 0;
    Parent = Protection >> 4;
    aWrapText = WrapText();
    ShrinkToFit = (ReadByte(8) & 0x10) != 0;
    aRotation = Rotation();
    Indent = ReadByte(8) & 0x0F;
}

// ---------------------------------------------------------------------------------------------
// Conversion
// ---------------------------------------------------------------------------------------------
std::unique_ptr<TXFRecord> TXFRecord::CreateFromFormat(const TVeskFormat& Fmt, TFontRecordList& FontList,
                                                       TFormatRecordList& FormatList) {
    const int Font = FontList.AddFont(Fmt.Font);
    const int Format = FormatList.AddFormat(Fmt.Format);

    std::vector<uint8_t> B(XFSize, 0);
    uint8_t* D = B.data();
    SetWord(D, 0, static_cast<uint32_t>(Font));
    SetWord(D, 2, static_cast<uint32_t>(Format));
    SetWord(D, 4, (Fmt.Locked ? 0x0001u : 0u) | (Fmt.Hidden ? 0x0002u : 0u));
    D[6] = static_cast<uint8_t>((Fmt.HAlignment & 0x07) | (Fmt.WrapText ? 0x08 : 0) | ((Fmt.VAlignment & 0x07) << 4));
    D[7] = Fmt.Rotation;
    SetWord(D, 8, (Fmt.Indent & 0x0Fu) | (Fmt.ShrinkToFit ? 0x10u : 0u) | 0xFC00u);
    const TVeskBorders& Br = Fmt.Borders;
    SetWord(D, 10, (Br.Left.Style & 0x0Fu) | ((Br.Right.Style & 0x0Fu) << 4) | ((Br.Top.Style & 0x0Fu) << 8) |
                       ((Br.Bottom.Style & 0x0Fu) << 12));
    SetWord(D, 12, StoredBorderColor(Br.Left.ColorIndex) | (StoredBorderColor(Br.Right.ColorIndex) << 7) |
                       ((Br.DiagonalStyle & 0x03u) << 14));
    // The interface counts fill patterns from 1 (no fill); the file from 0, up to 18.
    const uint32_t Pattern = static_cast<uint32_t>(std::clamp(Fmt.FillPattern.Pattern - 1, 0, 18));
    SetCardinal(D, 14, StoredBorderColor(Br.Top.ColorIndex) | (StoredBorderColor(Br.Bottom.ColorIndex) << 7) |
                           ((static_cast<uint32_t>(Br.Diagonal.ColorIndex + 7) & 0x7F) << 14) |
                           ((Br.Diagonal.Style & 0x0Fu) << 21) | (Pattern << 26));
    SetWord(D, 18, (static_cast<uint32_t>(Fmt.FillPattern.FgColorIndex + 7) & 0x7F) |
                       ((static_cast<uint32_t>(Fmt.FillPattern.BgColorIndex + 7) & 0x7F) << 7));
    return NewRecordFromBytes<TXFRecord>(0x00E0, B);
}

TVeskFormat TXFRecord::VeskFormat(const TFontRecordList& FontList, TFormatRecordList& FormatList) const {
    TVeskFormat F;
    const int FontPosition = GetActualFontIndex(FontList);
    if (FontPosition >= 0 && FontList.Items(FontPosition)) F.Font = FontList.Items(FontPosition)->VeskFont();
    F.Format = FormatList.GetFormat(FormatIndex());

    F.Borders.Left.Style = GetBorderStyle(10, 0);
    F.Borders.Right.Style = GetBorderStyle(10, 4);
    F.Borders.Top.Style = GetBorderStyle(10, 8);
    F.Borders.Bottom.Style = GetBorderStyle(10, 12);
    F.Borders.Left.ColorIndex = GetBorderColorIndex(12, 0);
    F.Borders.Right.ColorIndex = GetBorderColorIndex(12, 7);
    F.Borders.DiagonalStyle = DiagonalStyle();
    F.Borders.Top.ColorIndex = GetBorderColorIndexExt(14, 0);
    F.Borders.Bottom.ColorIndex = GetBorderColorIndexExt(14, 7);
    F.Borders.Diagonal.ColorIndex = GetBorderColorIndexExt(14, 14);
    F.Borders.Diagonal.Style = GetBorderStyleExt(14, 21);

    F.FillPattern.Pattern = CellPattern() + 1;
    F.FillPattern.FgColorIndex = CellFgColorIndex();
    F.FillPattern.BgColorIndex = CellBgColorIndex();
    F.HAlignment = HAlign();
    F.VAlignment = VAlign();
    FillMisc(F.Locked, F.Hidden, F.Parent, F.WrapText, F.ShrinkToFit, F.Rotation, F.Indent);
    return F;
}

void TXFRecord::FillUsedColors(BooleanArray& UsedColors, const TFontRecordList& FontList) const {
    auto Mark = [&UsedColors](int Index) {
        if (Index >= 0 && Index < static_cast<int>(UsedColors.size())) UsedColors[Index] = true;
    };
    const int Sides[4][3] = {{10, 0, 0}, {10, 4, 7}, {10, 8, 0}, {10, 12, 7}};   // style bit, colour bit
    for (int I = 0; I < 4; ++I) {
        if (GetBorderStyle(Sides[I][0], Sides[I][1]) == fbs_None) continue;
        Mark(I < 2 ? GetBorderColorIndex(12, Sides[I][2]) : GetBorderColorIndexExt(14, Sides[I][2]));
    }
    if (GetBorderStyleExt(14, 21) != fbs_None) Mark(GetBorderColorIndexExt(14, 14));
    const int Pattern = CellPattern();
    if (Pattern != 0) {
        Mark(CellFgColorIndex());
        if (Pattern != 1) Mark(CellBgColorIndex());
    }
    const int FontPosition = GetActualFontIndex(FontList);
    if (FontPosition >= 0 && FontList.Items(FontPosition)) Mark(static_cast<int>(FontList.Items(FontPosition)->ReadWord(4)) - 7);
}

// ---------------------------------------------------------------------------------------------
// The XF list
// ---------------------------------------------------------------------------------------------
bool TXFRecordList::FindFormat(const TXFRecord& XF, int& Index) const {
    for (int I = 0; I < Count(); ++I) {
        const TXFRecord* R = Items(I);
        if (R && std::ranges::equal(R->DataSpan(), XF.DataSpan())) {
            Index = I;
            return true;
        }
    }
    Index = -1;
    return false;
}

BooleanArray TXFRecordList::GetUsedColors(int ColorCount, const TFontRecordList& FontList) const {
    BooleanArray Result(static_cast<size_t>(std::max(ColorCount, 0)), false);
    for (int I = 0; I < Count(); ++I)
        if (const TXFRecord* R = Items(I)) R->FillUsedColors(Result, FontList);
    return Result;
}
