#pragma once
// The record ids of the engine, one table per record family: BIFF8 records of the workbook stream
// (chart records included) in recid, records of the drawing tree in escher. The place to look an
// id up instead of writing it as a number.
#include "host/rtl/System.h"

namespace recid {
constexpr Word Formula = 0x0006;
constexpr Word Eof = 0x000A;
constexpr Word Precision = 0x000E;
constexpr Word RefMode = 0x000F;
constexpr Word Header = 0x0014;
constexpr Word Footer = 0x0015;
constexpr Word ExternSheet = 0x0017;
constexpr Word Name = 0x0018;
constexpr Word VPageBreaks = 0x001A;
constexpr Word HPageBreaks = 0x001B;
constexpr Word Note = 0x001C;
constexpr Word Date1904 = 0x0022;
constexpr Word ExternName = 0x0023;
constexpr Word LeftMargin = 0x0026;
constexpr Word RightMargin = 0x0027;
constexpr Word TopMargin = 0x0028;
constexpr Word BottomMargin = 0x0029;
constexpr Word PrintGridLines = 0x002B;
constexpr Word FilePass = 0x002F;
constexpr Word Font = 0x0031;
constexpr Word Continue = 0x003C;
constexpr Word Window1 = 0x003D;
constexpr Word Pane = 0x0041;
constexpr Word CodePage = 0x0042;
constexpr Word Pls = 0x004D;
constexpr Word DefColWidth = 0x0055;
constexpr Word Xct = 0x0059;
constexpr Word Crn = 0x005A;
constexpr Word Obj = 0x005D;
constexpr Word Template = 0x0060;
constexpr Word ColInfo = 0x007D;
constexpr Word ImData = 0x007F;
constexpr Word Guts = 0x0080;
constexpr Word WsBool = 0x0081;
constexpr Word HCenter = 0x0083;
constexpr Word VCenter = 0x0084;
constexpr Word BoundSheet = 0x0085;
constexpr Word Country = 0x008C;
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
constexpr Word MsoDrawingGroup = 0x00EB;
constexpr Word MsoDrawing = 0x00EC;
constexpr Word MsoDrawingSelection = 0x00ED;
constexpr Word Sst = 0x00FC;
constexpr Word LabelSST = 0x00FD;
constexpr Word ExtSST = 0x00FF;
constexpr Word TabId = 0x013D;
constexpr Word SupBook = 0x01AE;
constexpr Word CondFmt = 0x01B0;
constexpr Word CF = 0x01B1;
constexpr Word DVal = 0x01B2;
constexpr Word Txo = 0x01B6;
constexpr Word HLink = 0x01B8;
constexpr Word CodeName = 0x01BA;
constexpr Word DV = 0x01BE;
constexpr Word RecalcId = 0x01C1;
constexpr Word Dimensions = 0x0200;
constexpr Word Blank = 0x0201;
constexpr Word Number = 0x0203;
constexpr Word Label = 0x0204;
constexpr Word BoolErr = 0x0205;
constexpr Word FormulaBiff3 = 0x0206;   // read as FORMULA
constexpr Word String = 0x0207;
constexpr Word Row = 0x0208;
constexpr Word Index = 0x020B;
constexpr Word Array = 0x0221;
constexpr Word ExternName2 = 0x0223;
constexpr Word DefRowHeight = 0x0225;
constexpr Word Table = 0x0236;
constexpr Word Window2 = 0x023E;
constexpr Word RK = 0x027E;
constexpr Word Style = 0x0293;
constexpr Word FormulaBiff4 = 0x0406;   // read as FORMULA
constexpr Word Format = 0x041E;
constexpr Word ShrFmla = 0x04BC;
constexpr Word HLinkToolTip = 0x0800;
constexpr Word Bof = 0x0809;
constexpr Word ChartBegin = 0x1033;
constexpr Word ChartEnd = 0x1034;
constexpr Word ChartAI = 0x1051;
constexpr Word ChartFbi = 0x1060;
}  // namespace recid

// Records of the drawing tree (carried by recid::MsoDrawingGroup and recid::MsoDrawing).
namespace escher {
constexpr Word DggContainer = 0xF000;
constexpr Word BStoreContainer = 0xF001;
constexpr Word DgContainer = 0xF002;
constexpr Word SpgrContainer = 0xF003;
constexpr Word SpContainer = 0xF004;
constexpr Word SolverContainer = 0xF005;
constexpr Word Dgg = 0xF006;
constexpr Word BSE = 0xF007;
constexpr Word Dg = 0xF008;
constexpr Word Spgr = 0xF009;
constexpr Word Sp = 0xF00A;
constexpr Word Opt = 0xF00B;
constexpr Word ClientTextbox = 0xF00D;
constexpr Word ClientAnchor = 0xF010;
constexpr Word ClientData = 0xF011;
constexpr Word ConnectorRule = 0xF012;
constexpr Word AlignRule = 0xF013;
constexpr Word ArcRule = 0xF014;
constexpr Word CalloutRule = 0xF017;
constexpr Word SplitMenuColors = 0xF11E;
}  // namespace escher
