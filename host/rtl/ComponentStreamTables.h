#pragma once
// Published-property tables of the classes written as component-stream records: for each class
// its properties in the order they are written, with the kind of value each takes. A reader
// checks a record against its class's table (known class, known paths, values of the right
// kind, enumeration names that exist) before anything is taken from it. The tables also hold the
// class library's standard colour names, written as identifiers in place of numbers.
#include <vector>
#include "host/rtl/ComponentStream.h"

enum class TStreamPropKind : uint8_t {
    pkInteger,       // 8, 16 or 32-bit integer
    pkBoolean,
    pkEnum,          // identifier from the property's name list
    pkColor,         // identifier from the colour names, or an integer
    pkFontStyles,    // set of fsBold, fsItalic, fsUnderline, fsStrikeOut
    pkString,
    pkFloat,         // extended
    pkComponentRef,  // identifier naming a component (never resolved from outside streams)
    pkBinary,
    pkStrings,       // list of strings
};

struct TStreamPropInfo {
    String Path;
    TStreamPropKind Kind;
    const std::vector<String>* EnumNames = nullptr;   // pkEnum only
};

struct TStreamClassInfo {
    String ClassName;
    std::vector<TStreamPropInfo> Properties;

    const TStreamPropInfo* Find(const String& Path) const;
    // The same, looking from the entry at From onwards first; From moves past the entry found.
    const TStreamPropInfo* Find(const String& Path, size_t& From) const;
};

// Adds the table of a class a component library streams; a class already known keeps its table.
// Tables are registered on the GUI thread before any record of that class is read.
void RegisterStreamClass(const TStreamClassInfo& Info);
// The table of a streamed class by name; nullptr for a class without one.
const TStreamClassInfo* FindStreamClass(const String& ClassName);

// Checks Record against the table of its class: EFilerError "Class %s not found" for an unknown
// class, "Property %s does not exist" for an unknown path, EReadError "Invalid property value"
// for a value of the wrong kind or an enumeration name outside its list.
void CheckStreamRecord(const TStreamRecord& Record);
// The same with the class the caller expects in that place.
void CheckStreamRecord(const TStreamRecord& Record, const String& ExpectedClass);

// Standard colour identifiers (clBlack ... clWindowText), searched in the class library's order.
bool StreamColorToIdent(int32_t Color, String& Ident);
bool StreamIdentToColor(const String& Ident, int32_t& Color);

// Enumeration names, index = ordinal value.
const std::vector<String>& FontStyleNames();       // fsBold, fsItalic, fsUnderline, fsStrikeOut
const std::vector<String>& AlignmentNames();       // taLeftJustify, taRightJustify, taCenter
const std::vector<String>& BrushStyleNames();      // bsSolid ... bsDiagCross
const std::vector<String>& CheckBoxStateNames();   // cbUnchecked, cbChecked, cbGrayed
const std::vector<String>& VAlignmentNames();      // vtaTop, vtaCenter, vtaBottom
const std::vector<String>& GradientDirectionNames();   // GradientHorizontal, GradientVertical
const std::vector<String>& CellTypeNames();        // ctBitmap ... ctExpand (33)
const std::vector<String>& CellHAlignNames();      // haLeft ... haFull
const std::vector<String>& CellVAlignNames();      // vaTop ... vaFull
const std::vector<String>& EditorTypeNames();      // edNormal ... edMaskEditBtn (43)

// Index of Name in Names, -1 when absent.
int IndexOfName(const std::vector<String>& Names, const String& Name);
