#pragma once
// The BIFF8 record ids the engine reads, writes or routes, one constant per record: the place to
// look an id up instead of writing it as a number.
#include "host/rtl/System.h"

namespace recid {
constexpr Word Formula = 0x0006;
constexpr Word Eof = 0x000A;
constexpr Word Precision = 0x000E;
constexpr Word RefMode = 0x000F;
constexpr Word Header = 0x0014;
constexpr Word Footer = 0x0015;
constexpr Word VPageBreaks = 0x001A;
constexpr Word HPageBreaks = 0x001B;
constexpr Word Note = 0x001C;
constexpr Word Date1904 = 0x0022;
constexpr Word LeftMargin = 0x0026;
constexpr Word RightMargin = 0x0027;
constexpr Word TopMargin = 0x0028;
constexpr Word BottomMargin = 0x0029;
constexpr Word PrintGridLines = 0x002B;
constexpr Word Font = 0x0031;
constexpr Word Continue = 0x003C;
constexpr Word Window1 = 0x003D;
constexpr Word Pane = 0x0041;
constexpr Word Pls = 0x004D;
constexpr Word DefColWidth = 0x0055;
constexpr Word Xct = 0x0059;
constexpr Word Crn = 0x005A;
constexpr Word Obj = 0x005D;
constexpr Word Template = 0x0060;
constexpr Word ColInfo = 0x007D;
constexpr Word Guts = 0x0080;
constexpr Word WsBool = 0x0081;
constexpr Word HCenter = 0x0083;
constexpr Word VCenter = 0x0084;
constexpr Word BoundSheet = 0x0085;
constexpr Word Palette = 0x0092;
constexpr Word StandardWidth = 0x0099;
constexpr Word AutoFilterInfo = 0x009D;
constexpr Word Scl = 0x00A0;
constexpr Word Setup = 0x00A1;
constexpr Word MulRK = 0x00BD;
constexpr Word MulBlank = 0x00BE;
constexpr Word ObProj = 0x00D3;
constexpr Word RString = 0x00D6;
constexpr Word DbCell = 0x00D7;
constexpr Word BookBool = 0x00DA;
constexpr Word XF = 0x00E0;
constexpr Word MergeCells = 0x00E5;
constexpr Word MsoDrawing = 0x00EC;
constexpr Word MsoDrawingSelection = 0x00ED;
constexpr Word Sst = 0x00FC;
constexpr Word LabelSST = 0x00FD;
constexpr Word ExtSST = 0x00FF;
constexpr Word TabId = 0x013D;
constexpr Word DVal = 0x01B2;
constexpr Word Txo = 0x01B6;
constexpr Word HLink = 0x01B8;
constexpr Word CodeName = 0x01BA;
constexpr Word RecalcId = 0x01C1;
constexpr Word Dimensions = 0x0200;
constexpr Word Label = 0x0204;
constexpr Word String = 0x0207;
constexpr Word Row = 0x0208;
constexpr Word Index = 0x020B;
constexpr Word Array = 0x0221;
constexpr Word DefRowHeight = 0x0225;
constexpr Word Window2 = 0x023E;
constexpr Word Style = 0x0293;
constexpr Word Format = 0x041E;
constexpr Word ShrFmla = 0x04BC;
constexpr Word Bof = 0x0809;
constexpr Word ChartFbi = 0x1060;
}  // namespace recid
