#pragma once
// The analog clock: a face (circle, rectangle or rounded rectangle) with marks, hour numbers, an
// AM/PM box and anti-aliased hands. In manual mode it shows its Time and the mouse and keys set
// it (with animated hands); in automatic mode it shows the running local time. Twelve preset looks
// and the library's colour styles restyle it.
#include <memory>
#include "drawing/KivGDIP.h"
#include "drawing/KivStyleIF.h"
#include "host/rtl/DateTime.h"
#include "host/vcl/ExtCtrls.h"

enum TWatchShape : uint8_t { wsCircle, wsRect, wsRoundRect };
enum TWatchBorderStyle : uint8_t { wbLine, wbDoubleLine, wbNone };
enum THourMarkStyle : uint8_t { hmsLine, hmsQuartDblLine };
enum TTickMarks : uint8_t { tmAll, tmHours, tmQuartHours, tmNone };
enum TPointerStyle : uint8_t { psLine, psShortLine, psPointer, psLineArrow };
enum TAMPMFrame : uint8_t { apRect, apRoundRect };
enum TWatchGradient : uint8_t { wgRadial, wgVertical, wgDiagonalForward, wgDiagonalBackward };
enum TWatchStyle : uint8_t {
    wsClassic, wsTower, wsFluorescent, wsEmerald, wsBlueStar, wsFuchsia, wsBlack, wsBlackWhite, wsGray, wsSuperNova,
    wsSports, wsSmooth
};

// The locale's time separator.
Char GetTimeSeparator();
// Whether P lies in the ellipse inscribed in (X1, Y1)-(X2, Y2).
bool IsPointInEllipse(TPoint P, int X1, int Y1, int X2, int Y2);
// Closed paths over R read as (left, top, width, height); the caller frees them.
TGPGraphicsPath* CreateRectPath(const TRect& R);
TGPGraphicsPath* CreateRoundRectPath(const TRect& R, int Radius);
void DrawRoundRect(TGPGraphics* Graphics, TGPPen* Pen, int X, int Y, int Width, int Height, int Radius);
void FillRoundRect(TGPGraphics* Graphics, TGPBrush* Brush, int X, int Y, int Width, int Height, int Radius);
// Anti-aliased text centred in R (left, top, right, bottom) in the font's colour; "Arial" stands in
// for a family the drawing layer does not know.
void DrawGDIPText(TGPGraphics* Graphics, const TRect& R, const String& Text, TFont* Font);

class TWatchAppearance : public TPersistent {
public:
    TWatchAppearance();
    ~TWatchAppearance() override;
    void Assign(TPersistent* Source) override;
    void SetDefaults();
    TNotifyEvent OnChange;

#define KIV_WATCH_PROP(Type, Name, Init)   \
    Type Name() const { return F##Name; }  \
    void Set##Name(Type V) {               \
        if (F##Name == V) return;          \
        F##Name = V;                       \
        Changed();                         \
    }                                      \
    Type F##Name = Init;
    KIV_WATCH_PROP(int, Size, 0)
    KIV_WATCH_PROP(TWatchShape, Shape, wsCircle)
    KIV_WATCH_PROP(TColor, BackgroundColor, clWhite)
    KIV_WATCH_PROP(TColor, BackgroundColorTo, clNone)
    KIV_WATCH_PROP(TWatchGradient, BackgroundGradient, wgVertical)
    KIV_WATCH_PROP(TColor, BorderColor, clBlack)
    KIV_WATCH_PROP(int, BorderWidth, 4)
    KIV_WATCH_PROP(TColor, HourColor, clBlack)
    KIV_WATCH_PROP(uint8_t, HourMarkLength, 0)
    KIV_WATCH_PROP(uint8_t, HourMarkWidth, 1)
    KIV_WATCH_PROP(THourMarkStyle, HourMarkStyle, hmsLine)
    KIV_WATCH_PROP(TColor, MinuteColor, 0x808080)
    KIV_WATCH_PROP(uint8_t, MinuteMarkLength, 0)
    KIV_WATCH_PROP(uint8_t, MinuteMarkWidth, 1)
    KIV_WATCH_PROP(TTickMarks, TickMarks, tmAll)
    KIV_WATCH_PROP(TColor, HourPointer, clBlack)
    KIV_WATCH_PROP(TColor, HourPointerShadow, clBtnShadow)
    KIV_WATCH_PROP(uint8_t, HourPointerSize, 4)
    KIV_WATCH_PROP(TColor, MinutePointer, clBlack)
    KIV_WATCH_PROP(TColor, MinutePointerShadow, clBtnShadow)
    KIV_WATCH_PROP(uint8_t, MinutePointerSize, 3)
    KIV_WATCH_PROP(TColor, SecondPointer, 0x0000FF)
    KIV_WATCH_PROP(uint8_t, SecondPointerSize, 1)
    KIV_WATCH_PROP(TPointerStyle, PointerStyle, psLine)
    KIV_WATCH_PROP(uint8_t, CenterPointSize, 4)
    KIV_WATCH_PROP(TColor, CenterPointColor, clBlack)
    KIV_WATCH_PROP(TColor, CenterPointBorderColor, clNone)
    KIV_WATCH_PROP(TColor, CenterPointOuterBorderColor, clNone)
    KIV_WATCH_PROP(TAMPMFrame, AMPMFrame, apRect)
    KIV_WATCH_PROP(TWatchBorderStyle, BorderStyle, wbLine)
#undef KIV_WATCH_PROP
    // Stored without a change report.
    TColor AMPMColor() const { return FAMPMColor; }
    void SetAMPMColor(TColor V) { FAMPMColor = V; }
    TColor AMPMBorderColor() const { return FAMPMBorderColor; }
    void SetAMPMBorderColor(TColor V) { FAMPMBorderColor = V; }
    TFont* HourFont() const { return FHourFont.get(); }
    void SetHourFont(TFont* V);
    TFont* AMPMFont() const { return FAMPMFont.get(); }
    void SetAMPMFont(TFont* V);
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* V);
    void Changed() {
        if (OnChange) OnChange(this);
    }

private:
    TColor FAMPMColor = clWhite, FAMPMBorderColor = clBlack;
    std::unique_ptr<TFont> FHourFont, FAMPMFont;
    std::unique_ptr<TPicture> FPicture;
};

class TWatchSettings : public TPersistent {
public:
    void Assign(TPersistent* Source) override;
    bool Auto() const { return FAuto; }
    void SetAuto(bool V);
    int TimeOffset() const { return FTimeOffset; }
    void SetTimeOffset(int V);
    bool Second() const { return FSecond; }
    void SetSecond(bool V);
    TNotifyEvent OnChange;

private:
    void Changed() {
        if (OnChange) OnChange(this);
    }
    bool FAuto = false;
    int FTimeOffset = 0;
    bool FSecond = true;
};

// The colours of a component style written into a clock's look (tsCustom only resets the centre
// point's outer ring and the font colours).
void ApplyWatchComponentStyle(TWatchAppearance* A, TQarnStyle AStyle);

class TKivWatch : public TCustomControl, public IQarnStyle {
public:
    explicit TKivWatch(TComponent* AOwner);
    ~TKivWatch() override;

    TWatchAppearance* Appearance() const { return FAppearance.get(); }
    void SetAppearance(TWatchAppearance* V) { FAppearance->Assign(V); }
    TWatchSettings* Settings() const { return FSettings.get(); }
    void SetSettings(TWatchSettings* V) { FSettings->Assign(V); }
    TDateTime Time() const { return FTime; }
    void SetTime(TDateTime Value);
    bool Animation = true;
    int AnimationFactor = 10;
    bool ShowAMPM() const { return FShowAMPM; }
    void SetShowAMPM(bool V);
    bool ShowNumbers() const { return FShowNumbers; }
    void SetShowNumbers(bool V);
    TWatchStyle Style() const { return FStyle; }
    void SetStyle(TWatchStyle Value);
    String Version() const;
    virtual int GetVersionNr() const { return 0x01000000; }
    TNotifyEvent OnChange;

    // Sets the hour (0..23) or the minute (0..59) of the time shown, at once or animated; values out
    // of range raise "Invalid time" and change nothing.
    void SetHour(int Value);
    void SetMinute(int Value);
    int XYToMinute(int X, int Y) const;
    int XYToHour(int X, int Y) const;
    // One key of the time dropdown: Page Up/Down the hour, Left/Right the minute, Home hour 12,
    // End minute 0, A and P the half of the day.
    void HandleKey(WORD Key);
    void SetComponentStyle(TQarnStyle AStyle) override;

    bool AM() const { return FAM; }
    bool Animating() const { return FAnimationTimer && FAnimationTimer->Enabled(); }
    // Geometry of the dial and the AM/PM box in client coordinates.
    TRect GetWatchRect() const;
    TPoint GetCenter() const;
    double GetRadius() const;
    TRect GetAMPMRect();
    // The time the hands show (the running time plus the offset in automatic mode).
    TDateTime GetDisplayTime() const;

protected:
    void Paint() override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Resize() override;
    void DispatchMessage(TMessage& Message) override;

private:
    void InternalSetTime(TDateTime Value);
    void SetAM(bool Value);
    void UpdateHands();
    void InvalidateWatch();
    void SettingsChanged();
    void AnimationTimerTick();
    void ApplyHourNow(int Value);
    void ApplyMinuteNow(int Value);
    void PaintFace(HDC DC);
    void DrawBackground(TGPGraphics& G, const TRect& Client);
    void DrawTickMarks(TGPGraphics& G);
    void DrawNumbers(TCanvas* C);
    void DrawAMPM(TCanvas* C, TGPGraphics& G);
    void DrawHands(TGPGraphics& G);
    void RollAMPM(bool ToAM);

    std::unique_ptr<TWatchAppearance> FAppearance;
    std::unique_ptr<TWatchSettings> FSettings;
    std::unique_ptr<TBitmap> FBKGCache;
    bool FFaceValid = false;
    TTimer* FWatchTimer = nullptr;
    TTimer* FAnimationTimer = nullptr;
    TDateTime FTime = 0;
    bool FShowAMPM = true, FShowNumbers = true;
    TWatchStyle FStyle = wsClassic;
    int FCurrentHourTo = 0, FCurrentMinuteTo = 0, FMinuteFrom = 0;
    bool FHourAnimating = false;
    bool FInternalCall = false;
    bool FAnimationStep = false;
    bool FAM = true;
    bool FInternalSet = false;
};
