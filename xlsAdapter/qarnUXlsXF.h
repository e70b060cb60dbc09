#pragma once
// Cell formats: XF, FONT, FORMAT and STYLE records, their lists, and the conversion between an
// XF and the access interface's TVeskFormat with its TVeskFont.
//
// Colour indexes. Records store 7-bit colour indexes: palette entry p is p + 8, 64 and 65 are
// the system foreground and background colours. The access interface numbers palette colours
// from 1, so an interface colour index is the stored index less 7.
//
// Font indexes. An XF's font index i means font list position i below 4 and position i - 1
// from 4 on (font index 4 does not exist).
#include <cstdint>
#include <memory>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

// The text of built-in number format id (0 to 49; empty for the ids without one and outside
// that range). Ids 14 and 22 follow the order of day, month and year in the engine's locale.
String BuiltInFormatText(int id);

// ---------------------------------------------------------------------------------------------
// FONT (0x0031)
// ---------------------------------------------------------------------------------------------
class TFontRecord : public TBaseRecord {
public:
    // Fails below 14 data bytes.
    TFontRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    // The font name is always written 16-bit; a name of 256 characters or more fails with
    // "Invalid String record".
    static std::unique_ptr<TFontRecord> CreateFromVeskFont(const TVeskFont& aFont);
    TVeskFont VeskFont() const;

    String Name() const;
    Word Height() const;
    int ColorIndex() const;   // stored index less 8
    Byte Family() const;
    Byte Charset() const;
    SetOfTVeskFontStyle Style() const;
    TVeskUnderline Underline() const;
};

class TFontRecordList : public TTypedRecordList<TFontRecord> {
public:
    // The XF font index of an equal font (same bytes), or of the font appended for it.
    int AddFont(const TVeskFont& aFont);
    // The list position an XF font index names, or -1 when the list has none there.
    int PositionOfIndex(int FontIndex) const;
    // The XF font index of a list position.
    static int IndexOfPosition(int Position) { return Position < 4 ? Position : Position + 1; }
};

// ---------------------------------------------------------------------------------------------
// FORMAT (0x041E): format id (u16 at 0) and the format text (2-byte count).
// ---------------------------------------------------------------------------------------------
class TFormatRecord : public TBaseRecord {
public:
    // Fails below 2 data bytes.
    TFormatRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    static std::unique_ptr<TFormatRecord> CreateFromData(const String& Fmt, Word NewID);
    Word FormatId() const;
    String Value() const;
};

class TFormatRecordList : public TTypedRecordList<TFormatRecord> {
public:
    // Every record that enters the list clears Sorted.
    bool Sorted() const { return FSorted; }
    // Sorts by id when needed, then searches id aItem: true with its position, else false with
    // the position where it would be inserted.
    bool Find(int aItem, int& Index);
    void Sort();
    // The id of an equal format text: a FORMAT record's, a built-in one's, or a new record's.
    int AddFormat(const String& Fmt);
    // The text of a format id: its FORMAT record, the built-in text, or empty.
    String GetFormat(int FormatId);

protected:
    void Notify(TBaseRecord* Item, TListNotification Action) override;

private:
    bool FSorted = false;
};

// ---------------------------------------------------------------------------------------------
// XF (0x00E0, 20 data bytes)
// ---------------------------------------------------------------------------------------------
class TXFRecord : public TBaseRecord {
public:
    // Fails below 20 data bytes.
    TXFRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    // Adds (or finds) the font and the number format, then builds the XF; parent 0, not a style,
    // every used-attribute flag set.
    static std::unique_ptr<TXFRecord> CreateFromFormat(const TVeskFormat& Fmt, TFontRecordList& FontList,
                                                       TFormatRecordList& FormatList);
    TVeskFormat VeskFormat(const TFontRecordList& FontList, TFormatRecordList& FormatList) const;

    Word FontIndex() const;
    Word FormatIndex() const;
    // The font list position of the XF's font: position 0 when the index lies outside the list,
    // -1 when the list is empty.
    int GetActualFontIndex(const TFontRecordList& FontList) const;
    int CellPattern() const;        // the stored pattern, 0 none, 1 solid
    int CellFgColorIndex() const;   // interface colour indexes
    int CellBgColorIndex() const;
    TVeskBorderStyle GetBorderStyle(int aPos, int FirstBit) const;
    int GetBorderColorIndex(int aPos, int FirstBit) const;
    TVeskBorderStyle GetBorderStyleExt(int aPos, int FirstBit) const;
    int GetBorderColorIndexExt(int aPos, int FirstBit) const;
    TVeskDiagonalBorder DiagonalStyle() const;
    THVeskAlignment HAlign() const;
    TVVeskAlignment VAlign() const;
    Byte Rotation() const;
    bool WrapText() const;
    void FillMisc(bool& Locked, bool& Hidden, int& Parent, bool& aWrapText, bool& ShrinkToFit, Byte& aRotation,
                  Byte& Indent) const;
    // Marks the interface colour indexes this XF and its font use; indexes outside are ignored.
    void FillUsedColors(BooleanArray& UsedColors, const TFontRecordList& FontList) const;
};

class TXFRecordList : public TTypedRecordList<TXFRecord> {
public:
    // The first XF whose data equals XF's: true with its index, else false with -1.
    bool FindFormat(const TXFRecord& XF, int& Index) const;
    BooleanArray GetUsedColors(int ColorCount, const TFontRecordList& FontList) const;
};

// STYLE (0x0293): kept as read.
class TStyleRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
};
