// The date/time picker with a label: AutoTab, the plain non-3D border, the time picker inside the
// date-and-time kind, its check-box coupling and the user's typed texts.
#include "editors/KivDateTimePicker.h"
#include <cmath>
#include "drawing/KivXPVS.h"
#include "host/rtl/DateFormat.h"
#include "host/vcl/ControlsMessages.h"

namespace {
SYSTEMTIME ToSystemTime(TDateTime V) {
    SYSTEMTIME S;
    Word Y, M, D, Dow, H, Mi, Sec, Ms;
    DecodeDateFully(V, Y, M, D, Dow);
    DecodeTime(V, H, Mi, Sec, Ms);
    S.wYear = Y, S.wMonth = M, S.wDay = D, S.wDayOfWeek = WORD(Dow - 1);
    S.wHour = H, S.wMinute = Mi, S.wSecond = Sec, S.wMilliseconds = Ms;
    return S;
}

// Whole days of D plus the hour, minute and second of T.
TDateTime JoinSeconds(TDateTime D, TDateTime T) {
    Word H, M, S, Ms;
    DecodeTime(T, H, M, S, Ms);
    return std::floor(D) + EncodeTime(H, M, S, 0);
}

void DecodeDay(TDateTime V, Word& Y, Word& M, Word& D) { DecodeDate(V, Y, M, D); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// TCustomDateTimePicker

UINT TCustomDateTimePicker::ShiftFocusMessage() {
    static const UINT Msg = RegisterWindowMessageW(u"DTPShiftFocus") & 0xFFFF;
    return Msg;
}

TCustomDateTimePicker::TCustomDateTimePicker(TComponent* AOwner) : TKsgDateTimePicker(AOwner) {
    ShiftFocusMessage();
    SetBorderColor(clBlack);
}

void TCustomDateTimePicker::SetAutoTab(bool Value) { FAutoTab = Value; }

void TCustomDateTimePicker::SetCtl3D(bool Value) {
    if (Value == FCtl3D) return;
    FCtl3D = Value;
    RecreateWnd();
}

void TCustomDateTimePicker::SetBorderStyle(TBorderStyle Value) {
    if (Value == BorderStyle()) return;
    TKsgDateTimePicker::SetBorderStyle(Value);
    Invalidate();
}

bool TCustomDateTimePicker::Metro() const { return MetroStyle() && !SuppressCustomPaint(); }

void TCustomDateTimePicker::CreateParams(TCreateParams& Params) {
    TKsgDateTimePicker::CreateParams(Params);
    if (!FCtl3D) Params.ExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
}

void TCustomDateTimePicker::KeyPress(Char& Key) {
    const bool Digit = Key >= u'0' && Key <= u'9';
    if (Digit && FAutoTab && Kind() == dtkTime) DecodeTime(TDateTimePicker::DateTime(), Fh, Fm, Fs, Fms);
    TKsgDateTimePicker::KeyPress(Key);
    if (Digit && FAutoTab && HandleAllocated()) PostMessageW(Handle(), ShiftFocusMessage(), 0, 0);
}

void TCustomDateTimePicker::PostNextField() {
    if (HandleAllocated()) PostMessageW(Handle(), WM_KEYDOWN, VK_RIGHT, 0);
}

void TCustomDateTimePicker::DoAutoTab() {
    if (Kind() != dtkTime) return;
    Word H, M, S, Ms;
    DecodeTime(TDateTimePicker::DateTime(), H, M, S, Ms);
    if (H != Fh || M != Fm || S != Fs) PostNextField();
}

void TCustomDateTimePicker::WndProc(TMessage& Message) {
    if (Message.Msg == ShiftFocusMessage()) DoAutoTab();
    TKsgDateTimePicker::WndProc(Message);
}

void TCustomDateTimePicker::MouseEnter() {
    TDateTimePicker::MouseEnter();
    if (!MouseInControl() && Enabled()) {
        SetMouseInControl(true);
        DrawFlatBorder();
    }
    Invalidate();
}

void TCustomDateTimePicker::MouseLeave() {
    TDateTimePicker::MouseLeave();
    if (MouseInControl() && Enabled()) {
        SetMouseInControl(false);
        DrawFlatBorder();
    }
    SetButtonHover(false);
    Invalidate();
}

void TCustomDateTimePicker::DrawNon3DBorder(HDC DC, bool Inner) {
    const int W = Width(), H = Height();
    TColor PenColor = BorderColor();
    if (BorderStyle() == bsNone && FParent) PenColor = FParent->Brush()->Color();
    else if (ThemeActiveNow()) PenColor = TColor(0xB99D7F);
    HPEN Pen = CreatePen(PS_SOLID, 1, ColorToRGB(PenColor));
    HGDIOBJ Old = SelectObject(DC, Pen);
    MoveToEx(DC, 0, H, nullptr);
    LineTo(DC, 0, 0);
    LineTo(DC, W - 1, 0);
    LineTo(DC, W - 1, H - 1);
    LineTo(DC, 0, H - 1);
    if (Inner && FParent) {
        HPEN InnerPen = CreatePen(PS_SOLID, 1, ColorToRGB(BorderStyle() == bsSingle ? FParent->Brush()->Color() : PenColor));
        SelectObject(DC, InnerPen);
        MoveToEx(DC, 1, H - 2, nullptr);
        LineTo(DC, 1, 1);
        LineTo(DC, W - 1, 1);
        SelectObject(DC, Pen);
        DeleteObject(InnerPen);
    }
    SelectObject(DC, Old);
    DeleteObject(Pen);
}

void TCustomDateTimePicker::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_PAINT: {
            TDateTimePicker::DispatchMessage(Message);
            if (!HandleAllocated()) return;
            HDC DC = GetWindowDC(Handle());
            if (Metro() && Kind() != dtkTime) {
                const int Left = ThemeActiveNow() ? ClientWidth() - ButtonWidth() - 4 : ClientWidth() - ButtonWidth() - 2;
                RECT Cover{Left, 1, ClientWidth(), Height()};
                FillRect(DC, &Cover, Brush()->Handle());
                DrawMetroButton(DC);
            }
            if (!FCtl3D) {
                DrawNon3DBorder(DC, false);
                if (!ThemeActiveNow()) {
                    HPEN Pen = CreatePen(PS_SOLID, 1, ColorToRGB(FParent ? FParent->Brush()->Color() : Color()));
                    HGDIOBJ Old = SelectObject(DC, Pen);
                    MoveToEx(DC, 1, Height(), nullptr);
                    LineTo(DC, 1, 1);
                    LineTo(DC, Width() - 2, 1);
                    LineTo(DC, Width() - 2, Height() - 2);
                    LineTo(DC, 0, Height() - 2);
                    SelectObject(DC, Old);
                    DeleteObject(Pen);
                }
            }
            ReleaseDC(Handle(), DC);
            DrawFlatBorder();
            return;
        }
        case WM_NCPAINT: {
            TDateTimePicker::DispatchMessage(Message);
            if (!FCtl3D && HandleAllocated()) {
                HDC DC = GetWindowDC(Handle());
                DrawNon3DBorder(DC, true);
                ReleaseDC(Handle(), DC);
            }
            if (!Enabled() && ThemeActiveNow()) DrawFlatBorder();
            if (BorderColor() != clNone) DrawFlatBorder();
            Message.Result = 0;
            return;
        }
        default: TKsgDateTimePicker::DispatchMessage(Message);
    }
}

// ---------------------------------------------------------------------------------------------
// TKivDateTimePicker

TKivDateTimePicker::TKivDateTimePicker(TComponent* AOwner) : TCustomDateTimePicker(AOwner) {
    TCustomDateTimePicker::SetBorderStyle(bsSingle);
    SetCtl3D(true);
    FFocusTimer = new TTimer(this);
    FFocusTimer->SetEnabled(false);
    FFocusTimer->SetInterval(20);
    FFocusTimer->OnTimer = [this](TObject*) { FFocusTimer->SetEnabled(false); };
    FLabelFont = std::make_unique<TFont>();
    FLabelFont->OnChange = [this](TObject*) {
        PlaceLabel();
        if (FComponentState.Contains(csDesigning) && !FComponentState.Contains(csLoading)) SetParentFont(false);
    };
    SetMetroStyle(false);
}

TKivDateTimePicker::~TKivDateTimePicker() {
    delete FFocusTimer;
    FFocusTimer = nullptr;
    if (FLabel) {
        FLabel->SetParent(nullptr);
        delete FLabel;
        FLabel = nullptr;
    }
    FLabelFont.reset();
    delete FTimePicker;
    FTimePicker = nullptr;
}

void TKivDateTimePicker::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomDateTimePicker::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FLabel) FLabel = nullptr;
    if (AComponent == FTimePicker) FTimePicker = nullptr;
    if (AComponent == FFocusTimer) FFocusTimer = nullptr;
}

void TKivDateTimePicker::CreateWnd() {
    TCustomDateTimePicker::CreateWnd();
    const TKivDateTimeKind K = FKind;
    FKind = dkDate;
    SetKind(K);
}

void TKivDateTimePicker::SetKind(TKivDateTimeKind Value) {
    if (Value == FKind) return;
    FKind = Value;
    TDateTimePicker::SetKind(Value == dkTime ? dtkTime : dtkDate);
    if (Value == dkDateTime) CreateTimePicker();
    UpdateTimePicker();
}

void TKivDateTimePicker::CreateTimePicker() {
    if (FTimePicker || FKind != dkDateTime) return;
    FTimePicker = new TCustomDateTimePicker(this);
    FTimePicker->SetParent(this);
    FTimePicker->SetBounds(0, 0, 90, 17);
    FTimePicker->SetVisible(false);
    FTimePicker->SetEnabled(Enabled());
    FTimePicker->TDateTimePicker::SetKind(dtkTime);
    FTimePicker->SetAutoTab(AutoTab());
    FTimePicker->OnChange = [this](TObject*) {
        DoChange();
        if (OnTimeChange) OnTimeChange(this);
    };
    FTimePicker->OnClick = [this](TObject*) { DoClick(); };
    FTimePicker->OnKeyPress = [this](TObject* Sender, Char& Key) { TimePickerKeyPress(Sender, Key); };
    FTimePicker->OnKeyDown = [this](TObject*, WORD& Key, TShiftState Shift) { KeyDown(Key, Shift); };
}

void TKivDateTimePicker::UpdateTimePicker() {
    if (!FTimePicker) return;
    if (FTimePicker->Parent() != this) FTimePicker->SetParent(this);
    FTimePicker->SetColor(Color());
    FTimePicker->SetEnabled(Enabled() && (Checked() || !ShowCheckbox()));
    FTimePicker->SetVisible(FKind == dkDateTime);
    FTimePicker->SetDateTime(DateTime());
    FTimePicker->SetFormat(FTimeFormat);
    FTimePicker->Font()->Assign(Font());
    if (!FTimePicker->Visible() && !FComponentState.Contains(csLoading)) {
        TCustomDateTimePicker* Gone = FTimePicker;
        FTimePicker = nullptr;
        delete Gone;
        return;
    }
    PlaceTimePicker();
}

void TKivDateTimePicker::PlaceTimePicker() {
    // As wide as the time's text in this picker's font, plus room for the up-down part.
    const String Text = FormatDateTime(FTimeFormat.empty() ? FormatSettings.LongTimeFormat : FTimeFormat,
                                       FTimePicker->TDateTimePicker::DateTime())
                            .substr(0, 255);
    RECT R{0, 0, 0, 0};
    HDC Dc = GetDC(nullptr);
    HGDIOBJ Old = SelectObject(Dc, Font()->Handle());
    DrawText(Dc, Text.c_str(), int(Text.size()), &R, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(Dc, Old);
    ReleaseDC(nullptr, Dc);
    const int w = (R.Right - R.Left) + 31;
    const int b = 0;   // no bevels on this platform
    if (ThemeActiveNow()) {
        const int Right = Metro() ? 21 : 34;
        FTimePicker->SetBounds(Width() - w - Right - b, 1, w, Height() - 2 - b);
    } else {
        FTimePicker->SetBounds(Width() - w - 21 - b, 2, w, Height() - b - 4);
    }
}

TDateTime TKivDateTimePicker::DateTime() {
    if (FTimePicker) {
        const TDateTime Joined = JoinSeconds(TDateTimePicker::DateTime(), FTimePicker->TDateTimePicker::DateTime());
        if (Joined != TDateTimePicker::DateTime()) TDateTimePicker::SetDateTime(Joined);
    }
    return TDateTimePicker::DateTime();
}

void TKivDateTimePicker::SetDateTime(TDateTime Value) {
    const TDateTime V = JoinSeconds(Value, Value);
    TCustomDateTimePicker::SetDateTime(V);
    if (FKind == dkDateTime) CreateTimePicker();
    if (FTimePicker) FTimePicker->SetDateTime(V);
    if (ShowCheckbox() && FTimePicker) {
        EnableTimePicker();
        FIgnoreTimePickerCheck = FTimePicker->Enabled();
    }
}

void TKivDateTimePicker::SetDate(TDateTime Value) { SetDateTime(JoinSeconds(Value, DateTime())); }

TDateTime TKivDateTimePicker::Time() const {
    if (FKind == dkDateTime && FTimePicker) return FTimePicker->TDateTimePicker::Time();
    return TDateTimePicker::Time();
}

void TKivDateTimePicker::SetTime(TDateTime Value) {
    TDateTimePicker::SetTime(Value);
    if (FTimePicker) FTimePicker->SetTime(Value);
    UpdateTimePicker();
}

void TKivDateTimePicker::SetTimeFormat(const String& Value) {
    if (FTimePicker) FTimePicker->SetFormat(Value);
    if (FKind == dkTime) SetFormat(Value);
    FTimeFormat = Value;
    UpdateTimePicker();
}

void TKivDateTimePicker::SetAutoTab(bool Value) {
    TCustomDateTimePicker::SetAutoTab(Value);
    if (FTimePicker) FTimePicker->SetAutoTab(Value);
}

void TKivDateTimePicker::SetBorderStyle(TBorderStyle Value) {
    TCustomDateTimePicker::SetBorderStyle(Value);
    UpdateTimePicker();
}

void TKivDateTimePicker::EnableTimePicker() {
    if (FTimePicker) FTimePicker->SetEnabled(Enabled() && Checked());
}

void TKivDateTimePicker::SetShowCheckbox(bool Value) {
    TDateTimePicker::SetShowCheckbox(Value);
    UpdateTimePicker();
}

void TKivDateTimePicker::SetChecked(bool Value) {
    TDateTimePicker::SetChecked(Value);
    if (ShowCheckbox()) EnableTimePicker();
}

void TKivDateTimePicker::SetEnabled(bool Value) {
    TCustomDateTimePicker::SetEnabled(Value);
    if (FTimePicker) FTimePicker->SetEnabled(Value && (Checked() || !ShowCheckbox()));
    if (FLabel && !FLabelAlwaysEnabled) FLabel->SetEnabled(Value);
}

void TKivDateTimePicker::SetParent(TWinControl* AParent) {
    TCustomDateTimePicker::SetParent(AParent);
    if (FLabel && !FComponentState.Contains(csDestroying)) {
        FLabel->SetParent(AParent);
        PlaceLabel();
    }
}

void TKivDateTimePicker::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TCustomDateTimePicker::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FLabel && FLabel->Parent()) PlaceLabel();
}

void TKivDateTimePicker::Resize() {
    TCustomDateTimePicker::Resize();
    UpdateTimePicker();
}

void TKivDateTimePicker::Loaded() {
    TCustomDateTimePicker::Loaded();
    if (!FComponentState.Contains(csDesigning)) {
        CreateTimePicker();
        UpdateTimePicker();
        if (!Checked()) {
            TDateTimePicker::SetChecked(false);
            if (FTimePicker) FTimePicker->SetEnabled(false);
        }
    }
    if (FLabel) {
        if (!FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
        PlaceLabel();
        if (ParentFont()) FLabel->Font()->Assign(Font());
    }
    FParentFnt = ParentFont();
    PlaceLabel();
}

void TKivDateTimePicker::DoChange() {
    if (OnChange) OnChange(this);
}

void TKivDateTimePicker::DoClick() {
    if (OnClick) OnClick(this);
}

void TKivDateTimePicker::KeyPress(Char& Key) {
    if (Key >= u'0' && Key <= u'9' && AutoTab()) DecodeDay(DateTime(), Fy, Fmo, Fd);
    TCustomDateTimePicker::KeyPress(Key);
}

void TKivDateTimePicker::DoAutoTab() {
    if (FKind == dkTime) {
        TCustomDateTimePicker::DoAutoTab();
        return;
    }
    Word Y, M, D;
    DecodeDay(DateTime(), Y, M, D);
    const bool DayChanged = D != Fd, MonthChanged = M != Fmo, YearChanged = Y != Fy;
    auto FocusTime = [this] {
        if (FTimePicker && FTimePicker->CanFocus()) FTimePicker->SetFocus();
    };
    const String F = Format();
    if (!F.empty()) {
        const Char L = F.back();
        if ((DayChanged && (L == u'd' || L == u'D')) || (MonthChanged && (L == u'm' || L == u'M')) ||
            (YearChanged && (L == u'y' || L == u'Y')))
            FocusTime();
        else if (DayChanged || MonthChanged || YearChanged)
            PostNextField();
    } else if (DayChanged || MonthChanged) {
        PostNextField();
    } else if (YearChanged) {
        FocusTime();
    }
}

void TKivDateTimePicker::HandleUserString(NMDATETIMESTRINGW& N) {
    const String Text = N.pszUserString ? String(N.pszUserString) : String();
    TDateTime Value = TDateTimePicker::DateTime();
    TDateTime Parsed = 0;
    bool Allow = TryStrToDateTime(Text, Parsed);
    if (Allow) Value = Parsed;
    if (OnUserInput) OnUserInput(this, Text, Value, Allow);
    // A text that does not parse is refused unless a handler accepts it with a value of its own.
    N.dwFlags = Allow ? GDT_VALID : DWORD(GDT_ERROR);
    N.st = ToSystemTime(Allow ? Value : TDateTimePicker::DateTime());
}

void TKivDateTimePicker::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CN_NOTIFY: {
            auto* H = reinterpret_cast<NMHDR*>(Message.LParam);
            if (!H) return;
            if (H->code == DTN_USERSTRINGW) {
                HandleUserString(*reinterpret_cast<NMDATETIMESTRINGW*>(Message.LParam));
                FIgnoreTimePickerCheck = false;
                return;
            }
            if (!ShowCheckbox() || H->code != DTN_DATETIMECHANGE) {
                // Drop-down, close-up and the rest keep their ordinary handling.
                TCustomDateTimePicker::DispatchMessage(Message);
                FIgnoreTimePickerCheck = false;
                return;
            }
            Word Y0, M0, D0, Y1, M1, D1;
            DecodeDay(TDateTimePicker::DateTime(), Y0, M0, D0);
            TCustomDateTimePicker::DispatchMessage(Message);
            DecodeDay(TDateTimePicker::DateTime(), Y1, M1, D1);
            if (Y0 != Y1 || M0 != M1 || D0 != D1) {
                GetCursorPos(reinterpret_cast<POINT*>(&Fpt));
                FFocusTimer->SetEnabled(true);
            }
            if (FTimePicker && !FIgnoreTimePickerCheck) {
                const auto* N = reinterpret_cast<const NMDATETIMECHANGE*>(Message.LParam);
                FTimePicker->SetEnabled(Enabled() && Checked() && N->dwFlags != GDT_NONE);
            }
            FIgnoreTimePickerCheck = false;
            return;
        }
        case DTM_SETSYSTEMTIME:
            TCustomDateTimePicker::DispatchMessage(Message);
            if (Message.WParam == GDT_NONE && !FComponentState.Contains(csDesigning) && ShowCheckbox() && FTimePicker)
                EnableTimePicker();
            return;
        case WM_PAINT:
            TCustomDateTimePicker::DispatchMessage(Message);
            if (FFirstRun) {
                FFirstRun = false;
                UpdateTimePicker();
            }
            return;
        case CM_COLORCHANGED:
            TCustomDateTimePicker::DispatchMessage(Message);
            UpdateTimePicker();
            return;
        case CM_VISIBLECHANGED:
            TCustomDateTimePicker::DispatchMessage(Message);
            if (FLabel) FLabel->SetVisible(Visible());
            return;
        case CM_FONTCHANGED:
        case CM_PARENTFONTCHANGED:
            TCustomDateTimePicker::DispatchMessage(Message);
            if (FLabel && ParentFont() &&
                (Message.Msg == CM_PARENTFONTCHANGED || FComponentState.Contains(csDesigning) ||
                 FComponentState.Contains(csLoading)))
                FLabel->Font()->Assign(Font());
            return;
        default: TCustomDateTimePicker::DispatchMessage(Message);
    }
}

void TKivDateTimePicker::DoEnter() {
    TCustomDateTimePicker::DoEnter();
    if (FocusLabel && !FComponentState.Contains(csLoading)) SetLabelBold(true);
}

void TKivDateTimePicker::DoExit() {
    TCustomDateTimePicker::DoExit();
    if (FocusLabel && !FComponentState.Contains(csLoading)) SetLabelBold(false);
}

void TKivDateTimePicker::SetLabelBold(bool Bold) {
    if (!FLabel) return;
    TFontStyles S = FLabel->Font()->Style();
    Bold ? S.Include(fsBold) : S.Exclude(fsBold);
    FLabel->Font()->SetStyle(S);
}

// ---- the attached label

void TKivDateTimePicker::SetLabelCaption(const String& Value) {
    if (!FLabel) {
        FLabel = new TLabel(this);
        FLabel->SetParent(FParent);
        FLabel->SetFocusControl(this);
        FLabel->Font()->Assign(FLabelFont.get());
        FLabel->SetParentFont(ParentFont());
        FLabel->OnClick = [this](TObject*) {
            if (OnLabelClick) OnLabelClick(this);
        };
        FLabel->OnDblClick = [this](TObject*) {
            if (OnLabelDblClick) OnLabelDblClick(this);
        };
    }
    FLabel->SetCaption(Value);
    PlaceLabel();
}

void TKivDateTimePicker::SetLabelFont(TFont* Value) {
    if (!ParentFont() && Value) FLabelFont->Assign(Value);
    PlaceLabel();
}

void TKivDateTimePicker::SetLabelPosition(TLabelPosition Value) {
    FLabelPosition = Value <= lpRighBottom ? Value : lpLeftTop;
    PlaceLabel();
}

void TKivDateTimePicker::SetLabelMargin(int Value) {
    FLabelMargin = Value;
    PlaceLabel();
}

void TKivDateTimePicker::SetLabelTransparent(bool Value) {
    FLabelTransparent = Value;
    PlaceLabel();
}

void TKivDateTimePicker::SetLabelAlwaysEnabled(bool Value) {
    FLabelAlwaysEnabled = Value;
    if (Value && FLabel) FLabel->SetEnabled(true);
    Invalidate();
}

void TKivDateTimePicker::PlaceLabel() {
    if (!FLabel) return;
    FLabel->SetTransparent(FLabelTransparent);
    const bool Bold = FocusLabel && Focused();
    FLabel->Font()->Assign(FParentFnt ? Font() : FLabelFont.get());
    if (Bold) SetLabelBold(true);
    PlaceAttachedLabel(FLabel, this, FLabelPosition, FLabelMargin);
}
