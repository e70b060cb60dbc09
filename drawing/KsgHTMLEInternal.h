#pragma once
// The state of one markup drawing call, shared by the renderer's line routine and its picture,
// background and inline-control tags.
#include "drawing/KsgHTMLE.h"

namespace Markup {

enum TPass : uint8_t { pMeasure, pDraw, pHitTest };

struct TState {
    // The call's arguments.
    TCanvas* Canvas = nullptr;
    TRect Rect;
    TMarkupImageList* ImageList = nullptr;
    int HitX = 0, HitY = 0;
    int FocusAnchorIndex = -1, HoverAnchorIndex = 0, ShadowOffset = 0;
    bool HitTestOnly = false, MeasureOnly = false, ScaleIcons = false, KeepTextColor = false;
    bool BlinkPhaseOn = true, HoverOnly = false, WordWrap = false, MouseDown = false;
    double ScaleFactor = 1;
    TColor AnchorColor = clBlue, HoverBrushColor = clNone, HoverTextColor = clNone, ShadowColor = clGray;
    THTMLPictureCache* Cache = nullptr;
    TPictureContainer* Container = nullptr;
    HWND ThemeWindow = nullptr;
    bool Themed = false;

    // Outputs.
    String HitHref, PlainText, FocusHref, HitTitle;
    int ExtentWidth = 0, AnchorCount = 0, HitAnchorIndex = -1;
    TRect HitAnchorRect, HitControlRect;
    String HitControlID, HitControlValue, HitControlType;

    // Call state.
    UINT TextFlags = 0;
    TFont BaseFont;
    TColor EntryBrushColor = clNone;
    TColor BrushColor = clNone;   // the text background; clNone for none
    bool InAnchor = false;
    String Href, Title;
    bool Hidden = false, Shadow = false, Sub = false, Sup = false, ErrorLine = false, ParaBackground = false;
    int ListLevel = 0, Alignment = 0, Indent = 0;
    int PictureCount = 0, HoverPicture = -1;
    bool HoverAnchorFound = false;
    TPoint HoverAnchorStart;
    TColor AnchorBrushSave = clNone, AnchorTextSave = clNone, FontBrushSave = clNone, HiTextSave = clNone,
           HiBrushSave = clNone, ParaBrushSave = clNone;
    TRect FocusRect;
    bool Rotated = false;
    int CurrentAnchor = 0;
    int LineIndex = 0, AnchorStartLine = -1;

    // The pass and line being laid out.
    TPass Pass = pMeasure;
    int XL = 0, YT = 0, XR = 0, YB = 0;
    int RunLeft = 0, RunRight = 0, RunBottom = 0;   // the running rectangle (pen position)
    int LineHeight = 0, SupRoom = 0, SubRoom = 0, TextShift = 0, LineWidth = 0, TrailingSpace = 0;
    bool LineFull = false, ItemWraps = false, ListItemSeen = false, AnchorTextHit = false, ItemHit = false;
    String LineText;   // the visible text of the line so far

    bool Drawing() const { return Pass == pDraw; }
    bool Measuring() const { return Pass != pDraw; }
    int GhHeight() { return Canvas->TextHeight(u"gh"); }
};

// The three tags that draw things other than text; each works on the line state and may wrap.
void ApplyImageTag(TState& S, const String& Tag);
void ApplyBodyTag(TState& S, const String& Tag);
void ApplyControlTag(TState& S, const String& Tag);
// A colour attribute of FONT and P ("#rrggbb" or a colour name).
TColor AttributeColor(const String& Value);
// The value of attribute Name: searched in the upper-cased tag, read between the first double
// quote after it and the next one in the tag as written; empty when missing.
String QuotedAfter(const String& Tag, const String& Upper, const String& Name);
// Fills a rectangle in a colour with the pen in the same colour, leaving the canvas as it was.
void FillBand(TState& S, const TRect& R, TColor Color);

}  // namespace Markup
