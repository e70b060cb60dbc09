// The clock's twelve preset looks and its colour sets for the library's component styles.
#include <algorithm>
#include <cmath>
#include "dropdowns/KivClock.h"

namespace {
void StyleFont(TFont* F, TColor Color, int Size, const char16_t* Name, bool Regular, bool Bold = false) {
    if (Color != clNone) F->SetColor(Color);
    if (Size > 0) F->SetSize(Size);
    if (Name) F->SetName(Name);
    if (Regular) F->SetStyle(TFontStyles{});
    if (Bold) F->SetStyle(TFontStyles{fsBold});
}
constexpr TColor Keep = clNone;   // a font colour the preset leaves alone
}  // namespace

void TKivWatch::SetStyle(TWatchStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    TWatchAppearance* A = FAppearance.get();
    A->SetDefaults();
    TFont Hour, AmPm;
    Hour.Assign(A->HourFont());
    AmPm.Assign(A->AMPMFont());
    const int Side = std::min(Width(), Height());
    switch (Value) {
        case wsClassic:
            StyleFont(&AmPm, Keep, 0, u"MS Sans Serif", true);
            StyleFont(&Hour, Keep, 10, u"Comic Sans MS", false, true);
            A->SetHourMarkLength(8);
            A->SetHourPointer(clBlack);
            A->SetHourPointerShadow(clBtnShadow);
            A->SetHourPointerSize(5);
            A->SetMinutePointerShadow(clBtnShadow);
            A->SetMinuteMarkLength(4);
            Animation = true;
            AnimationFactor = 10;
            SetShowAMPM(true);
            SetShowNumbers(true);
            break;
        case wsTower:
            StyleFont(&AmPm, Keep, 0, u"MS Sans Serif", true);
            A->SetAMPMFrame(apRect);
            A->SetBorderWidth(1);
            A->SetBackgroundColor(0xB1F0FE);
            A->SetBackgroundGradient(wgDiagonalForward);
            A->SetCenterPointColor(0x002BD5);
            A->SetCenterPointSize(6);
            StyleFont(&Hour, clWindowText, 0, u"Century", false, true);
            A->SetHourPointer(clBlack);
            A->SetHourPointerShadow(clBtnShadow);
            A->SetHourPointerSize(5);
            A->SetMinutePointerShadow(clBtnShadow);
            A->SetSecondPointer(0x002BD5);
            A->SetShape(wsRect);
            A->SetPointerStyle(psPointer);
            A->SetBackgroundColorTo(0x5BCCE8);
            A->SetAMPMColor(A->BackgroundColor());
            A->SetTickMarks(tmHours);
            SetShowNumbers(false);
            break;
        case wsFluorescent:
        case wsFuchsia: {
            const bool Fl = Value == wsFluorescent;
            const TColor Ink = Fl ? 0xFF3E3E : 0xFFD0FF;
            StyleFont(&AmPm, clWindowText, 10, u"MS Sans Serif", true);
            A->SetAMPMFrame(apRoundRect);
            A->SetBorderColor(Ink);
            A->SetBackgroundColor(clBlack);
            A->SetBackgroundColorTo(clBlack);
            if (Fl) {
                A->SetCenterPointColor(0xFF3E3E);
                A->SetCenterPointBorderColor(clBlack);
                A->SetCenterPointOuterBorderColor(clBlack);
            } else {
                A->SetCenterPointBorderColor(0xDD68DD);
            }
            A->SetCenterPointSize(20);
            StyleFont(&Hour, clWindowText, 8, u"MS Sans Serif", true);
            A->SetHourColor(Ink);
            A->SetHourPointer(Ink);
            A->SetMinuteColor(Ink);
            A->SetMinutePointer(Ink);
            A->SetHourMarkLength(10);
            A->SetHourPointerShadow(clBtnShadow);
            A->SetMinutePointerShadow(clBtnShadow);
            A->SetHourPointerSize(2);
            A->SetMinutePointerSize(2);
            A->SetShape(Fl ? wsRoundRect : wsRect);
            if (!Fl) A->SetCenterPointOuterBorderColor(clBlack);
            A->SetHourMarkWidth(2);
            A->SetHourMarkStyle(hmsQuartDblLine);
            if (!Fl) A->SetSecondPointer(0xDD68DD);
            A->SetTickMarks(Fl ? tmHours : tmQuartHours);
            SetShowAMPM(false);
            SetShowNumbers(false);
            break;
        }
        case wsEmerald:
            StyleFont(&AmPm, 0xA00000, 0, u"MS Sans Serif", true);
            A->SetAMPMFrame(apRoundRect);
            A->SetBorderColor(0x3AE800);
            A->SetBackgroundColor(0x3AE800);
            A->SetBackgroundColorTo(clBlack);
            A->SetBackgroundGradient(wgDiagonalForward);
            A->SetCenterPointBorderColor(0x40FF00);
            A->SetCenterPointColor(0x38E100);
            A->SetCenterPointSize(16);
            StyleFont(&Hour, Keep, 0, u"MS Sans Serif", true);
            A->SetHourPointer(0x40FF00);
            A->SetHourPointerShadow(clBtnShadow);
            A->SetHourPointerSize(5);
            A->SetMinutePointer(0x40FF00);
            A->SetMinutePointerShadow(clBtnShadow);
            A->SetShape(wsRect);
            A->SetPointerStyle(psPointer);
            A->SetAMPMColor(clNone);
            Hour.SetColor(A->BackgroundColor());
            A->SetCenterPointOuterBorderColor(clBlack);
            A->SetHourMarkStyle(hmsQuartDblLine);
            A->SetHourColor(A->BackgroundColor());
            A->SetSecondPointer(0x00FFFF);
            A->SetTickMarks(tmHours);
            SetShowAMPM(false);
            SetShowNumbers(false);
            break;
        case wsBlueStar:
            StyleFont(&AmPm, 0xA00000, 10, u"MS Sans Serif", true);
            A->SetAMPMBorderColor(clNone);
            A->SetAMPMFrame(apRoundRect);
            A->SetBorderColor(0xFFD5D5);
            A->SetBackgroundColor(0xFFD5D5);
            A->SetBackgroundColorTo(0xA00000);
            A->SetBackgroundGradient(wgRadial);
            StyleFont(&Hour, Keep, 8, u"MS Sans Serif", true);
            A->SetHourPointer(0xA00000);
            A->SetHourPointerShadow(clBtnShadow);
            A->SetHourPointerSize(5);
            A->SetMinutePointer(0xA00000);
            A->SetMinutePointerShadow(clBtnShadow);
            A->SetShape(wsRoundRect);
            A->SetPointerStyle(psPointer);
            A->SetAMPMColor(clNone);
            Hour.SetColor(A->BackgroundColor());
            SetShowAMPM(true);
            SetShowNumbers(true);
            break;
        case wsBlack:
            StyleFont(&AmPm, Keep, 0, u"MS Sans Serif", true);
            A->SetBackgroundColor(0x202020);
            A->SetBackgroundColorTo(clNone);
            A->SetBorderColor(clBlack);
            A->SetCenterPointBorderColor(clWhite);
            A->SetCenterPointOuterBorderColor(clWhite);
            A->SetCenterPointColor(clWhite);
            A->SetHourColor(0x585858);
            StyleFont(&Hour, clWhite, 11, u"Century Gothic", false);
            A->SetHourPointer(clWhite);
            A->SetHourPointerShadow(clBtnShadow);
            A->SetHourPointerSize(5);
            A->SetMinuteColor(0x585858);
            A->SetMinutePointer(clWhite);
            A->SetMinutePointerShadow(clBtnShadow);
            A->SetMinuteMarkLength(4);
            SetShowAMPM(false);
            SetShowNumbers(true);
            break;
        case wsBlackWhite:
            A->SetBackgroundColor(clWhite);
            A->SetBackgroundColorTo(clNone);
            A->SetBorderColor(clBlack);
            A->SetBorderWidth(8);
            A->SetCenterPointBorderColor(clBlack);
            A->SetCenterPointOuterBorderColor(clBlack);
            A->SetCenterPointColor(clBlack);
            A->SetCenterPointSize(8);
            A->SetHourColor(0x585858);
            StyleFont(&Hour, clBlack, 14, u"Century Gothic", false, true);
            A->SetHourPointer(clBlack);
            A->SetHourPointerShadow(clBtnShadow);
            A->SetHourPointerSize(5);
            A->SetMinutePointer(clBlack);
            A->SetMinutePointerShadow(clBtnShadow);
            A->SetMinuteMarkLength(4);
            A->SetSecondPointer(0x000080);
            A->SetPointerStyle(psPointer);
            A->SetTickMarks(tmQuartHours);
            SetShowAMPM(false);
            SetShowNumbers(true);
            break;
        case wsGray:
            StyleFont(&AmPm, Keep, 10, u"MS Sans Serif", false);
            A->SetBackgroundColor(0xD1D1D1);
            A->SetBackgroundColorTo(0x6C6C6C);
            A->SetBackgroundGradient(wgRadial);
            A->SetBorderColor(0x454545);
            A->SetCenterPointBorderColor(0x454545);
            A->SetCenterPointColor(clBlack);
            A->SetCenterPointOuterBorderColor(clNone);
            A->SetHourColor(clBlack);
            StyleFont(&Hour, Keep, 8, u"Comic Sans MS", true);
            A->SetHourPointer(0x4E4E4E);
            A->SetHourPointerShadow(clNone);
            A->SetHourPointerSize(1);
            A->SetMinuteColor(0x808080);
            A->SetMinutePointer(0x4E4E4E);
            A->SetMinutePointerShadow(clNone);
            A->SetMinutePointerSize(1);
            A->SetSecondPointer(0x0000FF);
            SetShowAMPM(true);
            SetShowNumbers(true);
            break;
        case wsSuperNova:
            A->SetBackgroundColorTo(0xD1D3D3);
            A->SetBorderColor(clNone);
            A->SetCenterPointOuterBorderColor(clBlack);
            A->SetCenterPointSize(10);
            A->SetHourMarkLength(uint8_t(int(std::nearbyint(Side / 4.5)) % 256));
            A->SetHourPointer(clBlack);
            A->SetHourPointerShadow(clBtnShadow);
            A->SetMinuteColor(0x808080);
            A->SetMinuteMarkLength(uint8_t((Side / 3) % 256));
            A->SetMinutePointer(clBlack);
            SetShowAMPM(false);
            SetShowNumbers(false);
            break;
        case wsSports:
        case wsSmooth: {
            const bool Sp = Value == wsSports;
            A->SetBackgroundColor(Sp ? clBlack : clWhite);
            A->SetBackgroundColorTo(Sp ? clNone : 0xABB0B1);
            A->SetBorderColor(Sp ? clBlack : 0x585858);
            A->SetBorderWidth(1);
            A->SetCenterPointBorderColor(Sp ? 0xFF0000 : clBlack);
            A->SetCenterPointOuterBorderColor(Sp ? clBlack : 0x4A4A4A);
            A->SetCenterPointColor(Sp ? 0x191919 : clWhite);
            A->SetCenterPointSize(uint8_t(Sp ? int(std::nearbyint(Side / 3.6)) : 6));
            A->SetHourColor(0xABB0B1);
            StyleFont(&Hour, 0x797979, 9, u"Times New Roman", false);
            A->SetHourPointer(Sp ? 0x0000FF : 0x4A4A4A);
            A->SetHourPointerShadow(Sp ? clNone : 0xB2B2B2);
            A->SetHourPointerSize(2);
            A->SetMinuteColor(0x808080);
            A->SetMinutePointer(Sp ? 0x00FFFF : 0x4A4A4A);
            A->SetMinutePointerSize(2);
            A->SetMinutePointerShadow(Sp ? clNone : 0xB2B2B2);
            A->SetMinuteMarkLength(1);
            A->SetSecondPointer(Sp ? 0x188BFE : 0x4A4A4A);
            A->SetTickMarks(tmQuartHours);
            SetShowAMPM(false);
            SetShowNumbers(true);
            break;
        }
    }
    A->SetHourFont(&Hour);
    A->SetAMPMFont(&AmPm);
}

void TKivWatch::SetComponentStyle(TQarnStyle AStyle) { ApplyWatchComponentStyle(FAppearance.get(), AStyle); }

void ApplyWatchComponentStyle(TWatchAppearance* A, TQarnStyle AStyle) {
    A->SetCenterPointOuterBorderColor(clBlack);
    TFont F;
    F.Assign(A->HourFont());
    F.SetColor(clBlack);
    A->SetHourFont(&F);
    F.Assign(A->AMPMFont());
    F.SetColor(clBlack);
    A->SetAMPMFont(&F);
    struct TSet {
        TColor AmPmBorder, AmPm, Back, BackTo, Border, CenterBorder, Center, Marks, Second, Shadows;
    };
    const TColor W = clWhite;
    static const TSet Sets[] = {
        {0x962D00, 0xD68759, 0xFFD2AF, 0xFFD2AF, 0xD68759, 0xD68759, 0xD68759, 0xD68759, clWhite, clWhite},
        {0x962D00, 0xBDA4A5, 0xE6D8D8, 0xE6D8D8, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, clWhite, clWhite},
        {0x962D00, 0x82C0AF, 0xB9EAE1, 0xB9EAE1, 0x82C0AF, 0x82C0AF, 0x82C0AF, 0x82C0AF, clWhite, clWhite},
        {0x962D00, 0x808080, 0xF2F2F2, 0xF2F2F2, 0x808080, 0x808080, 0x808080, 0x808080, 0x808080, clWhite},
        {0xF0DED0, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0x723708, 0x723708, clWhite},
        {0xF2F1F0, 0x5C534C, 0x5C534C, 0x5C534C, 0xF2F1F0, 0xFFEFE3, 0xFFEFE3, 0xF2F1F0, 0xF2F1F0, clWhite},
        {clBlack, clBtnFace, clBtnFace, clBtnFace, clBlack, clBlack, clBlack, clBlack, clBlack, clWhite},
        {0x7E9898, 0xF5F9FA, 0xF5F9FA, 0xF5F9FA, 0x7E9898, 0x7E9898, 0x7E9898, 0x7E9898, 0x7E9898, clWhite},
        {},   // tsCustom
        {0xE8E0DB, 0xF8F4F1, 0xF8F4F1, 0xF8F4F1, 0xE8E0DB, 0xE8E0DB, 0x74706F, 0x74706F, 0x74706F, clWhite},
        {0xFEDF9A, 0xFFFDF9, 0xFFFDF9, 0xFFFAF0, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, clWhite},
        {0xFBD6B8, 0xFDFBFA, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, clWhite},
        {0x808080, clBtnFace, clBtnFace, clBtnFace, 0x808080, 0x808080, 0x808080, 0x808080, 0x808080, clWhite},
        {0xC7B29F, 0xF0DAC7, 0xFDF6EF, 0xFDF6EF, 0xC7B29F, 0xC7B29F, 0xC7B29F, 0xC7B29F, 0xC7B29F, clWhite},
        {0xD2CDC8, 0xEDE5E0, W, W, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xC0C0C0},
        {0x6D6D6D, 0x919191, 0xBFBFBF, 0xBFBFBF, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, clWhite},
    };
    if (AStyle == tsCustom || AStyle >= sizeof(Sets) / sizeof(Sets[0])) return;
    const TSet& S = Sets[AStyle];
    A->SetAMPMBorderColor(S.AmPmBorder);
    A->SetAMPMColor(S.AmPm);
    A->SetBackgroundColor(S.Back);
    A->SetBackgroundColorTo(S.BackTo);
    A->SetBorderColor(S.Border);
    A->SetCenterPointBorderColor(S.CenterBorder);
    A->SetCenterPointColor(S.Center);
    A->SetHourColor(S.Marks);
    A->SetMinuteColor(S.Marks);
    A->SetHourPointer(S.Marks);
    A->SetMinutePointer(S.Marks);
    A->SetSecondPointer(S.Second);
    A->SetHourPointerShadow(S.Shadows);
    A->SetMinutePointerShadow(S.Shadows);
    if (AStyle == tsOffice2007Obsidian) {
        F.Assign(A->AMPMFont());
        F.SetColor(0xF2F1F0);
        A->SetAMPMFont(&F);
        F.Assign(A->HourFont());
        F.SetColor(0xF2F1F0);
        A->SetHourFont(&F);
    }
}
