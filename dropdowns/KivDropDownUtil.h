#pragma once
// Plain routines of the dropdown family: gradients, colour arithmetic, framed fills, image and
// text drawing, text measuring and shortening, markup text, and the number-text helpers.
#include "host/vcl/Graphics.h"
#include "host/vcl/ImgList.h"

enum TGradientDirection : uint8_t { gdHorizontal, gdVertical };

// Steps bands from FromColor to ToColor over Rect (the last column or row is left unpainted).
void DrawGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, int Steps, const TRect& Rect, bool Horizontal);
// P percent of Color1 and the rest of Color2 (P >= 100: Color1, P <= 0: Color2).
TColor BlendColor(TColor Color1, TColor Color2, int P);
TColor ScaleColor(TColor Color, int RedPercent, int GreenPercent, int BluePercent);
void DrawFrameFill(TCanvas* Canvas, const TRect& Rect, TColor Color, TColor ColorTo, TGradientDirection Direction,
                   TColor BorderColor, int BorderWidth);
void DrawImageText(TCanvas* Canvas, const TRect& Rect, const String& Text, int ImageIndex, TCustomImageList* Images);
TSize GetTextSize(TCanvas* Canvas, const String& Text);
String EllipsisText(TCanvas* Canvas, const String& Text, int MaxWidth, bool AddEllipsis);
// Lays markup out in Rect; draws it unless Draw is false; returns its extent.
void DrawMarkupText(TCanvas* Canvas, const String& Text, const TRect& Rect, int& Width, int& Height, HWND Handle,
                    bool Draw, TCustomImageList* Images);
String CaseKey(const String& Text, bool CaseSensitive);
Char GetThousandSeparator();
Char GetDecimalSeparator();
// 0 integer, 1 decimal number, 5 hexadecimal, 2 anything else (the empty text too).
int GetNumberKind(const String& Text);
// The value of the text as a locale number, thousand separators ignored; 0 when it is none.
long double TextToFloat(const String& Text);
