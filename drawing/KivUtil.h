#pragma once
// The grid family's free routines: locale accessors, integer and colour arithmetic, searches,
// the classification and normalisation of cell and number texts, line-break codecs, the wide
// cell-text codec, the HTML clipboard header, filter conditions, date parsing and stepping, and
// the cell painters (gradients, frames, bars, shapes, buttons, bitmaps, error underlines).
// Positions are 1-based; CR is character 13, LF 10, VT 11.
#include "host/rtl/SysUtils.h"
#include <vector>
#include "host/vcl/Graphics.h"

class TStrings;
class TWinControl;

// ---------------------------------------------------------------------------------------------
// Locale accessors (the current format settings, read at every call)
// ---------------------------------------------------------------------------------------------
Char LocaleTimeSeparator();
Char LocaleDateSeparator();
Char LocaleThousandSeparator();
Char LocaleDecimalSeparator();
String LocaleShortDateFormat();

// ---------------------------------------------------------------------------------------------
// Integers, rectangles and colours
// ---------------------------------------------------------------------------------------------
// A limit of 0 or less is no limit; equal limits leave the value alone; the upper limit wins.
int ClampToLimits(int Value, int Lower, int Upper);
int MaxOf(int A, int B);
int MinOf(int A, int B);
// Rect.Left <= Col <= Rect.Right and Rect.Top <= Row <= Rect.Bottom.
bool CellInGridRect(const TRect& Rect, int Col, int Row);
// Each RGB component halved (system colours resolved).
TColor HalveColor(TColor Color);
// Each RGB component c becomes round(c + c * Percent / 100), kept within 0..255.
TColor AdjustColorPercent(TColor Color, int Percent);
// "RRGGBB" of the value as given (red is its lowest byte).
String ColorToHexRGB(TColor Color);

// ---------------------------------------------------------------------------------------------
// Searches and splitting
// ---------------------------------------------------------------------------------------------
int UpperPos(const String& Needle, const String& Text);
int PosToVar(const String& Sub, const String& Text, int& Pos);
int FindCharPos(Char Ch, const String& Text, int& Pos);
int CharIndex(Char Ch, const String& Text);
int CharCount(Char Ch, const String& Text);
String SplitAtSeparator(String& Source, const String& Sep);
String JoinLines(TStrings* List);
// Where a quoted field ends: the last quote of the first odd run followed by another character,
// or a quote that is the text's last character; 0 when none.
int ClosingQuotePos(Char Quote, const String& Text, int& Pos);
int ClosingQuoteCount(Char Quote, const String& Text);

// ---------------------------------------------------------------------------------------------
// Classification
// ---------------------------------------------------------------------------------------------
// 0 plain, 1 markup (when allowed), 2 rich text, 3 formula, 5 wide-encoded.
int CellTextKind(const String& Text, bool AllowMarkup);
bool IsDigitChar(Char Ch);
bool IsDigitOrMinus(Char Ch);
bool IsNumberPartChar(Char Ch);
bool IsNumberTextChar(Char Ch);
bool IsSignedNumberPartChar(Char Ch);
// 0 integer, 1 decimal number, 2 not a number, 5 number with exponent.
int NumberTextKind(const String& Text);
bool IsURLText(const String& Text);
void StripURLProtocol(String& Text);
// "R<row>C<col>" (either case): Cell = (column, row).
bool ParseR1C1Ref(const String& Text, TPoint& Cell);

// ---------------------------------------------------------------------------------------------
// Transforms and line-break codecs
// ---------------------------------------------------------------------------------------------
String DoubleQuoteChars(const String& Text);
String UndoubleChar(Char Ch, const String& Text);
void FillWithChar(String& Text, Char Ch);
String CapitalizeWords(const String& Text);
bool IsWordBreakChar(Char Ch);
String CRToBR(const String& Text);
String EscapedNewlinesToCR(const String& Text);
String CRToEscapedNewlines(const String& Text);
String RemoveCR(const String& Text);
String CRToLineFeed(const String& Text);
void CRLFToLF(String& Text);
void QuoteLinesVT(String& Text);
void VTToCRLF(String& Text);
void CRLFToTilde(String& Text);
void TildeToCRLF(String& Text);
String EncodeLineBreaks(const String& Text);
String DecodeLineBreaks(const String& Text, bool KeepAll);
String TakeFirstLine(String& Text, bool KeepRest);
int TextLineCount(const String& Text, bool MultiLine);
// Through the OEM code page (437) and back, each byte kept as the Latin-1 character of its code.
void StringToOem(String& Text);
void OemToString(String& Text);
// A displayed number in machine form: "." decimal point, optional leading "-".
String NormalizeNumberText(const String& Text);

// ---------------------------------------------------------------------------------------------
// Cell text codec, clipboard and window helpers
// ---------------------------------------------------------------------------------------------
// "|\" and, per character, its high byte then its low byte as characters 0..255.
String EncodeWideCellText(const WideString& S);
WideString DecodeWideCellText(const String& S);
int WidePos(const WideString& Sub, const WideString& S);
bool LooksLikeDate(const String& S);
// The HTML fragment becomes the clipboard document with its "Version:1.0" header. The document
// declares UTF-8 and its offsets count the bytes of its UTF-8 form.
void WrapHTMLClipboard(String& S);
// Turns the URL that starts with Prefix (given upper-case) into an anchor; false, Dest untouched,
// when the text has no such URL.
bool AutoLinkURL(const String& S, const String& Prefix, String& Dest);
// The layered-window calls; false when the platform lacks them.
bool DynUpdateLayeredWindow(HWND Wnd, HDC DestDC, POINT* DestPoint, SIZE* Size, HDC SourceDC, POINT* SourcePoint,
                            COLORREF Key, BLENDFUNCTION* Blend, DWORD Flags);
bool DynSetLayeredWindowAttributes(HWND Wnd, COLORREF Key, BYTE Alpha, DWORD Flags);

// ---------------------------------------------------------------------------------------------
// Gradient, frame and bar painters
// ---------------------------------------------------------------------------------------------
void GradientFillRect(TCanvas* Canvas, TColor ColorFrom, TColor ColorTo, bool Horizontal, const TRect& Rect, int Steps);
void DrawGradientBackground(TCanvas* Canvas, const TRect& Rect, TColor Color, bool Fill, bool SideLinesOnly,
                            TColor BorderColor, bool Vertical, TColor MirrorColorTo, TColor MirrorColor, TColor ColorTo);
// EndType: 0 both ends rounded, 1 left only, 2 right only, 3 neither.
void DrawGlossyFrame(TCanvas* Canvas, TColor Color, TColor ColorTo, int EndType, const TRect& Rect,
                     TColor BackgroundColor, TColor EdgeColor, TColor FrameColor, TColor BottomLineColor,
                     TColor TopLineColor, TColor MirrorColorTo, TColor MirrorColor);
// The colour at Position between Start and Finish; Color when Finish equals Start.
TColor BlendColorAt(TColor Color, TColor ColorTo, int Start, int Position, int Finish);
void DrawCenterBar(TCanvas* Canvas, const TRect& Rect, int Value, TColor PositiveColor, TColor NegativeColor,
                   bool ShowValue, int Maximum);
void DrawProgressBar(TCanvas* Canvas, const TRect& Rect, TColor Color, bool UpwardYAxis, TColor BorderColor,
                     const String& Format, int Maximum, int Minimum, int MarginY, int MarginX, double Value,
                     TColor RemainderTextColor, TColor RemainderColor, TColor TextColor);
void DrawProgressPie(TCanvas* Canvas, const TRect& Rect, TColor Color, bool UpwardYAxis, int Percent);

// ---------------------------------------------------------------------------------------------
// Level progress bar and cell shapes
// ---------------------------------------------------------------------------------------------
struct TLevelBarStyle {
    TColor Level0Color = clLime, Level0ColorTo = clNone;
    TColor Level1Color = clYellow, Level1ColorTo = clNone;
    TColor Level2Color = 0x0080FF, Level2ColorTo = clNone;
    TColor Level3Color = clRed, Level3ColorTo = clNone;
    int32_t Level1Perc = 70, Level2Perc = 90;
    TColor BorderColor = clBlack;
    bool ShowBorder = true, Stacked = false, ShowPercentage = true;
    TFont* Font = nullptr;   // not owned; none: the canvas font
    TColor CompleteFontColor = clBlack;
    bool CompletionSmooth = true, ShowGradient = false;
    int32_t Steps = 16;
    TColor UnCompleteColor = clWhite;
    bool Vertical = false;
};

enum TCellShape : uint8_t {
    csRectangle, csCircle, csTriangleLeft, csTriangleRight, csTriangleUp, csTriangleDown, csDiamond, csLineVert,
    csLineHorz, csRoundRect, csEllips, csSquare, csRoundSquare, csStar, csArrowUp, csArrowDown, csArrowLeft,
    csArrowRight, csHalfStar
};

void DrawLevelProgressBar(TCanvas* Canvas, const TRect& Rect, int Percent, TLevelBarStyle Style);
void DrawCellShape(TCanvas* Canvas, int X, int Y, int Width, int Height, TCellShape Shape, TColor BrushColor,
                   TColor PenColor);
void DrawDropMarker(TCanvas* Canvas, int X, int Y, TColor Color);
void FillRectColor(TCanvas* Canvas, const TRect& Rect, TColor Color);

// ---------------------------------------------------------------------------------------------
// Filter conditions
// ---------------------------------------------------------------------------------------------
// Terms joined by "&" (and) and ";", "^", "|" (or), evaluated left to right, "(" ... ")" groups;
// each term a wildcard pattern ("*", "?", "!" negation, quoted literals) or a comparison (">",
// ">=", "<", "<=") on numbers, locale dates or texts. A group without its ")" runs to the end.
bool MatchFilterExpression(const String& Condition, const String& Value, bool CaseSensitive);
bool MatchFilterTerm(const String& Term, const String& Value, bool CaseSensitive);
bool MatchCondition(const String& Pattern, const String& Value);
String RemoveSpacesOutsideQuotes(const String& Text);
int MatchingParenPos(const String& Text);
// The first delimiter outside double quotes and its position; character 0 and -1 when none.
Char FindDelimiterOutsideQuotes(const std::vector<Char>& Delimiters, const String& Text, int& Pos);
// Three numbers in the short date format's order and the date separator, optionally a blank and
// a time; years as written.
bool ParseLocaleDateTime(const String& Text, TDateTime& DateTime);
String NormalizeDecimalText(const String& Text);

// ---------------------------------------------------------------------------------------------
// Date parsing and stepping
// ---------------------------------------------------------------------------------------------
// Month/day/year and day/month/year texts with "/", "." or "-"; 0 for other shapes. Two-digit
// years up to 25 are 20xx, other two-digit years 19xx; years of three or four digits are taken as
// written. EConvertError when the numbers form no date.
TDateTime ParseMDYDate(const String& Text);
TDateTime ParseDMYDate(const String& Text);
// The next date of a series: by days, by years or by months when only that difference is set
// (a day past the end of the target month becomes its last day), else Date + Step.
TDateTime StepDate(TDateTime Date, int16_t Years, int16_t Months, int16_t Days, double Step);

// ---------------------------------------------------------------------------------------------
// Cell button, bitmap and underline painters
// ---------------------------------------------------------------------------------------------
struct TColorTones;
// ButtonState: 0 normal, 1 hot, 2 down, 3 disabled. Look: 0 themed, 1 classic frame control,
// 2 flat frame control, 3 the colours of Tones.
void DrawComboButton(TCanvas* Canvas, HWND Window, const TRect& Rect, const TColorTones& Tones, int ButtonState, int Look);
void DrawPushButton(TCanvas* Canvas, HWND Window, const TRect& Rect, const TColorTones& Tones, int ButtonState, int Look);
void DrawSpinButton(TCanvas* Canvas, HWND Window, const TRect& Rect, const TColorTones& Tones, int ButtonState, int Look);
// The bitmap at Rect's top-left in its own size, its top-left pixel's colour replaced by Color.
void DrawTransparentBitmap(TCanvas* Canvas, TBitmap* Bitmap, TColor Color, const TRect& Rect);
void DrawTransparentResBitmap(TCanvas* Canvas, TColor Color, const TRect& Rect, const String& ResourceName);
// A red zigzag under ErrorLength characters of Text from ErrorStart (0-based), laid out as a
// single-line edit control in Rect lays it out.
void DrawErrorUnderline(TWinControl* Owner, TCanvas* Canvas, const String& Text, int ErrorLength, int ErrorStart,
                        int OffsetY, const TRect& Rect);
