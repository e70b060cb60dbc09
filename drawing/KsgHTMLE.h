#pragma once
// The mini-HTML markup of cell, hint, header and dropdown texts: the text routines around it
// (plain text, highlighting, the entity codec, the inline CONTROL tags) and the renderer.
// Positions are 1-based; letters compared "without case" are ASCII letters only.
#include <vector>
#include "host/rtl/SysUtils.h"

// ---------------------------------------------------------------------------------------------
// Positions and replacements
// ---------------------------------------------------------------------------------------------
// Position of Sub in S, both upper-cased (ASCII); 0 when absent.
int PosNoCase(const String& Sub, const String& S);
// Position of Sub (given upper-case) in the upper-cased S; also stored in Pos.
int PosOfUpper(const String& Sub, const String& S, int& Pos);
// Plain position of Sub in S; also stored in Pos.
int PosToOut(const String& Sub, const String& S, int& Pos);
// The integer at the start of S, without error report: blanks skipped, an optional sign, hex
// after "$", "x" or "0x", digits up to the first other character (0 when there are none).
int IntOfText(const String& S);
// Replaces the first occurrence of Find (found without case); false when there is none.
bool ReplaceFirstNoCase(const String& Find, const String& Replacement, String& S);
// As many "*" as S has characters.
String PasswordMask(const String& S);

// ---------------------------------------------------------------------------------------------
// Plain text and highlighting
// ---------------------------------------------------------------------------------------------
// "<BR>" and "<HR>" become CR LF, every other tag is removed; a "<" with no ">" after it keeps
// the rest of the text as it stands. Entities stay encoded.
String StripMarkup(const String& S);
// Every tag removed (no line breaks); a "<" with no ">" after it keeps the rest.
String RemoveTags(const String& S);
// The index in the markup S where the N-th visible character (or the tag before it) begins;
// Length(S) + 1 for one past the last visible character; 0 beyond that.
int PlainToMarkupIndex(const String& S, int N);
// Sub in S after its first Offset characters; Pos = Offset + the position found (also returned),
// 0 when not found. Without CaseSensitive both sides are compared upper-cased (Unicode).
int FindTextFrom(const String& Sub, const String& S, int Offset, bool CaseSensitive, int& Pos);
// Wraps every occurrence of Find in the visible text of S in "<Tag>" ... "</Tag>".
void HighlightMarkup(const String& S, const String& Find, const String& Tag, bool CaseSensitive, String& Result);
String HighlightMarkup(const String& S, const String& Find, const String& Tag, bool CaseSensitive);
// Removes every "<Tag>" and "</Tag>" (without case), then turns "&lt;" and "&gt;" back.
void UnhighlightMarkup(const String& S, const String& Tag, String& Result);
String UnhighlightMarkup(const String& S, const String& Tag);

// ---------------------------------------------------------------------------------------------
// Character entities
// ---------------------------------------------------------------------------------------------
// "&lt;", "&gt;", "&amp;", "&quot;"; with Named also the accented letters and symbols.
void DecodeHTMLEntities(const String& S, bool Named, String& Result);
String DecodeHTMLEntities(const String& S, bool Named);
void EncodeHTMLEntities(const String& S, bool Named, String& Result);
String EncodeHTMLEntities(const String& S, bool Named);
// Every space becomes "&nbsp;".
String SpacesToNbsp(const String& S);

// ---------------------------------------------------------------------------------------------
// Inline CONTROL tags (TYPE, ID, VALUE, WIDTH, HEIGHT, PROP, MAXLEN)
// ---------------------------------------------------------------------------------------------
// Reads the attributes of one tag's text; Type upper-cased, Value and Prop entity-decoded.
void ParseControlTag(const String& TagText, String& Type, String& ID, String& Value, String& Width, String& Height,
                     String& Prop, String& MaxLen);
bool HasControlTag(const String& S);
// The ID of the first text-entry control (not BUTTON, CHECK or RADIO) after the control CurrentID,
// or the first one when CurrentID is empty or not found; empty when there is none.
void NextEditControlID(const String& S, const String& CurrentID, String& ID);
String NextEditControlID(const String& S, const String& CurrentID);
// The VALUE of the first control with that ID; false (Value untouched) when none has it.
bool GetControlValue(const String& S, const String& ID, String& Value);
void GetControlProp(const String& S, const String& ID, String& Prop);
String GetControlProp(const String& S, const String& ID);
int GetControlMaxLen(const String& S, const String& ID);
// Rewrites the first control with that ID with the new VALUE (entity-encoded); its other
// attributes (HEIGHT included) are kept. False, S unchanged, when no control has the ID.
bool SetControlValue(String& S, const String& ID, const String& Value);
// Every RADIO control's VALUE becomes "FALSE".
void ClearRadioControls(const String& S, String& Result);
String ClearRadioControls(const String& S);

// ---------------------------------------------------------------------------------------------
// The renderer
// ---------------------------------------------------------------------------------------------
#include "drawing/PictureContainer.h"
#include "host/vcl/BiDiMode.h"
#include "host/vcl/Graphics.h"

// The images IMG sources "IDX:n" draw: what a control's image list offers the renderer.
class TMarkupImageList {
public:
    virtual ~TMarkupImageList() = default;
    virtual int Count() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) = 0;
    // The image as a bitmap of the list's size.
    virtual void GetBitmap(int Index, TBitmap* Image) = 0;
};

// Lays the markup out in Rect (from Left + 1, Top), draws it, measures it and hit-tests
// (HitX, HitY) against its anchors, anchored pictures and inline controls. MeasureOnly only lays
// out; HitTestOnly measures and hit-tests the lines instead of drawing them. True when the hit
// point lies on anchor text (in HitTestOnly mode), on a picture inside an anchor or on an inline
// control. Links are only reported (HitHref, FocusHref), never opened.
bool DrawMarkup(TCanvas* Canvas, String Text, const TRect& Rect, TMarkupImageList* ImageList, int HitX, int HitY,
                int FocusAnchorIndex, int HoverAnchorIndex, int ShadowOffset, bool HitTestOnly, bool MeasureOnly,
                bool ScaleIcons, bool KeepTextColor, bool BlinkPhaseOn, bool HoverOnly, bool WordWrap, bool MouseDown,
                double ScaleFactor, TColor AnchorColor, TColor HoverBrushColor, TColor HoverTextColor,
                TColor ShadowColor, String& HitHref, String& PlainText, String& FocusHref, String& HitTitle,
                int& ExtentWidth, int& ExtentHeight, int& AnchorCount, int& HitAnchorIndex, TRect& HitAnchorRect,
                TRect& HitControlRect, String& HitControlID, String& HitControlValue, String& HitControlType,
                THTMLPictureCache* Cache, TPictureContainer* Container, HWND ThemeWindow, TBiDiMode BiDiMode);

// The two colours of highlighted ("<HI>") text, for all later calls.
void SetMarkupHighlightColors(TColor Background, TColor TextColor);

// Colour values of FONT, P and BODY attributes.
TColor ColorFromName(const String& Name);   // "clred" ... "clinfobk", exact lower case; 0 otherwise
TColor ParseHexColor(const String& Text);   // "#RRGGBB"
int HexPairValue(const String& Text);
// DT_ flags for a reading order.
UINT BiDiTextFlags(UINT Flags, TBiDiMode BiDiMode);
// Copies the bitmap's pixels stretched into the rectangle.
void StretchBitmapToRect(TCanvas* Canvas, const TRect& Rect, TBitmap* Bitmap);
