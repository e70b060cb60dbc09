// The desktop's widget style drawing single elements of the standard controls. Complex controls
// (scroll bars, combo boxes, spin boxes, sliders, title bars) are drawn whole at a size that gives
// the wanted sub-control, and that sub-control's rectangle is copied into the buffer.
#include "host/platform/PlatformStyle.h"
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <vector>
#include "host/platform/Platform.h"

namespace Platform {
namespace {

QStyle* Style() {
    EnsureApplication();
    return QApplication::style();
}

void InitOption(QStyleOption& O, const TStyleRequest& R, const QRect& Rect) {
    O.rect = Rect;
    O.direction = Qt::LeftToRight;
    O.palette = QApplication::palette();
    O.fontMetrics = QFontMetrics(QApplication::font());
    O.state = QStyle::State_None;
    if (R.Enabled) O.state |= QStyle::State_Enabled;
    if (R.Active) O.state |= QStyle::State_Active;
    if (R.Hot && R.Enabled) O.state |= QStyle::State_MouseOver;
    if (R.Focused && R.Enabled) O.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    if (R.Horizontal) O.state |= QStyle::State_Horizontal;
    O.palette.setCurrentColorGroup(!R.Enabled ? QPalette::Disabled : R.Active ? QPalette::Active : QPalette::Inactive);
}

// Copies From's Source rectangle into the painter's Target rectangle, scaled when the sizes differ.
void CopyPart(QPainter& P, const QImage& From, const QRect& Source, const QRect& Target) {
    if (Source.isEmpty()) return;
    if (Source.size() == Target.size()) P.drawImage(Target.topLeft(), From, Source);
    else {
        P.setRenderHint(QPainter::SmoothPixmapTransform, true);
        P.drawImage(Target, From, Source);
    }
}

QImage Blank(int W, int H) {
    QImage I(qMax(W, 1), qMax(H, 1), QImage::Format_ARGB32_Premultiplied);
    I.fill(Qt::transparent);
    return I;
}

void DrawIndicator(QPainter& P, const TStyleRequest& R, const QRect& Full, bool Radio) {
    QStyle* S = Style();
    const int W = S->pixelMetric(Radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth);
    const int H = S->pixelMetric(Radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight);
    QStyleOptionButton O;
    InitOption(O, R, QRect(0, 0, W, H));
    O.state |= R.Mixed ? QStyle::State_NoChange : R.Checked ? QStyle::State_On : QStyle::State_Off;
    if (R.Pressed && R.Enabled) O.state |= QStyle::State_Sunken;
    // The style's own size, centred; scaled down only when the rectangle is smaller.
    if (Full.width() >= W && Full.height() >= H) {
        O.rect.moveTo(Full.left() + (Full.width() - W) / 2, Full.top() + (Full.height() - H) / 2);
        S->drawPrimitive(Radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &O, &P);
        return;
    }
    QImage I = Blank(W, H);
    QPainter IP(&I);
    S->drawPrimitive(Radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &O, &IP);
    IP.end();
    const int Side = qMin(Full.width(), Full.height());
    CopyPart(P, I, I.rect(), QRect(Full.left() + (Full.width() - Side) / 2, Full.top() + (Full.height() - Side) / 2, Side, Side));
}

void DrawScrollPart(QPainter& P, const TStyleRequest& R, const QRect& Target) {
    QStyle* S = Style();
    const bool Vertical = R.Element == TStyleElement::ScrollArrow
                              ? (R.Arrow == TStyleArrow::Up || R.Arrow == TStyleArrow::Down)
                              : !R.Horizontal;
    const int Thick = Vertical ? Target.width() : Target.height();
    const int Extent = qMax(S->pixelMetric(QStyle::PM_ScrollBarExtent), Thick);
    int Along = Vertical ? Target.height() : Target.width();
    // A bar long enough that its buttons have their full size and the part its own length.
    const int Length = Along + 4 * Extent;
    QStyleOptionSlider O;
    InitOption(O, R, Vertical ? QRect(0, 0, Thick, Length) : QRect(0, 0, Length, Thick));
    O.orientation = Vertical ? Qt::Vertical : Qt::Horizontal;
    if (Vertical) O.state &= ~QStyle::State_Horizontal;
    else O.state |= QStyle::State_Horizontal;
    O.minimum = 0;
    O.maximum = 100;
    O.sliderPosition = O.sliderValue = 0;
    O.singleStep = 1;
    O.pageStep = 10;
    QStyle::SubControl Part = QStyle::SC_ScrollBarSlider;
    switch (R.Element) {
        case TStyleElement::ScrollArrow:
            Part = (R.Arrow == TStyleArrow::Up || R.Arrow == TStyleArrow::Left) ? QStyle::SC_ScrollBarSubLine
                                                                                 : QStyle::SC_ScrollBarAddLine;
            O.sliderPosition = O.sliderValue = 50;
            break;
        case TStyleElement::ScrollThumb:
            Part = QStyle::SC_ScrollBarSlider;
            O.maximum = 1;
            O.pageStep = 1 << 20;   // the thumb fills the groove
            break;
        default:
            Part = R.Upper ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage;
            O.sliderPosition = O.sliderValue = R.Upper ? 0 : 100;
            break;
    }
    O.subControls = Part | (R.Element == TStyleElement::ScrollTrack ? QStyle::SC_ScrollBarGroove : QStyle::SC_None);
    if (R.Enabled && (R.Hot || R.Pressed)) O.activeSubControls = Part;
    if (R.Pressed && R.Enabled) O.state |= QStyle::State_Sunken;
    QRect Source = S->subControlRect(QStyle::CC_ScrollBar, &O, Part);
    if (R.Element == TStyleElement::ScrollTrack) Source = S->subControlRect(QStyle::CC_ScrollBar, &O, QStyle::SC_ScrollBarGroove);
    QImage I = Blank(O.rect.width(), O.rect.height());
    QPainter IP(&I);
    S->drawComplexControl(QStyle::CC_ScrollBar, &O, &IP);
    IP.end();
    if (R.Element == TStyleElement::ScrollTrack) {
        // The groove's middle, stretched: the track holds no thumb.
        Source = Vertical ? QRect(Source.left(), Source.top() + Source.height() / 4, Source.width(), qMax(1, Source.height() / 2))
                          : QRect(Source.left() + Source.width() / 4, Source.top(), qMax(1, Source.width() / 2), Source.height());
    }
    CopyPart(P, I, Source, Target);
}

void DrawCombo(QPainter& P, const TStyleRequest& R, const QRect& Target, bool ButtonOnly) {
    QStyle* S = Style();
    const int Extra = ButtonOnly ? 4 * qMax(Target.height(), 20) : 0;
    QStyleOptionComboBox O;
    InitOption(O, R, QRect(0, 0, Target.width() + Extra, Target.height()));
    O.editable = R.Editable && !R.ReadOnly;
    O.frame = true;
    O.subControls = QStyle::SC_All;
    if (R.Enabled && (R.Hot || R.Pressed)) O.activeSubControls = QStyle::SC_ComboBoxArrow;
    if (R.Pressed && R.Enabled) O.state |= QStyle::State_Sunken | QStyle::State_On;
    QImage I = Blank(O.rect.width(), O.rect.height());
    QPainter IP(&I);
    S->drawComplexControl(QStyle::CC_ComboBox, &O, &IP);
    IP.end();
    if (!ButtonOnly) {
        P.drawImage(Target.topLeft(), I);
        return;
    }
    const QRect Arrow = S->subControlRect(QStyle::CC_ComboBox, &O, QStyle::SC_ComboBoxArrow);
    const int Left = qBound(0, Arrow.isEmpty() ? O.rect.width() - Target.width() : Arrow.left() - 1, O.rect.width() - 1);
    CopyPart(P, I, QRect(Left, 0, O.rect.width() - Left, O.rect.height()), Target);
}

void DrawSpin(QPainter& P, const TStyleRequest& R, const QRect& Target) {
    QStyle* S = Style();
    if (R.Arrow == TStyleArrow::Left || R.Arrow == TStyleArrow::Right) {
        // Sideways buttons: a bevel with the style's arrow.
        QStyleOptionButton B;
        InitOption(B, R, Target);
        B.state |= (R.Pressed && R.Enabled) ? QStyle::State_Sunken : QStyle::State_Raised;
        S->drawPrimitive(QStyle::PE_PanelButtonBevel, &B, &P);
        QStyleOption A;
        InitOption(A, R, Target.adjusted(Target.width() / 4, Target.height() / 4, -Target.width() / 4, -Target.height() / 4));
        S->drawPrimitive(R.Arrow == TStyleArrow::Left ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight, &A, &P);
        return;
    }
    QStyleOptionSpinBox O;
    const int Width = Target.width() + 4 * qMax(Target.height(), 16);
    InitOption(O, R, QRect(0, 0, Width, 2 * Target.height()));
    O.frame = true;
    O.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    O.stepEnabled = R.Enabled ? (QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled)
                              : QAbstractSpinBox::StepNone;
    const QStyle::SubControl Part = R.Arrow == TStyleArrow::Up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown;
    O.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    if (R.Enabled && (R.Hot || R.Pressed)) O.activeSubControls = Part;
    if (R.Pressed && R.Enabled) O.state |= QStyle::State_Sunken;
    QImage I = Blank(O.rect.width(), O.rect.height());
    QPainter IP(&I);
    S->drawComplexControl(QStyle::CC_SpinBox, &O, &IP);
    IP.end();
    CopyPart(P, I, S->subControlRect(QStyle::CC_SpinBox, &O, Part), Target);
}

void DrawSlider(QPainter& P, const TStyleRequest& R, const QRect& Target) {
    QStyle* S = Style();
    QStyleOptionSlider O;
    const int Len = S->pixelMetric(QStyle::PM_SliderLength);
    const bool Thumb = R.Element == TStyleElement::SliderThumb;
    // A thumb is drawn on a slider three thumbs long, in its middle.
    const QRect Rect = !Thumb ? QRect(0, 0, Target.width(), Target.height())
                       : R.Horizontal ? QRect(0, 0, 3 * qMax(Len, Target.width()), Target.height())
                                      : QRect(0, 0, Target.width(), 3 * qMax(Len, Target.height()));
    InitOption(O, R, Rect);
    O.orientation = R.Horizontal ? Qt::Horizontal : Qt::Vertical;
    O.minimum = 0;
    O.maximum = 100;
    O.sliderPosition = O.sliderValue = 50;
    O.tickPosition = R.Element == TStyleElement::SliderTicks ? QSlider::TicksBelow : QSlider::NoTicks;
    O.tickInterval = 10;
    const QStyle::SubControl Part = Thumb ? QStyle::SC_SliderHandle
                                    : R.Element == TStyleElement::SliderTicks ? QStyle::SC_SliderTickmarks
                                                                              : QStyle::SC_SliderGroove;
    O.subControls = Part;
    if (R.Enabled && (R.Hot || R.Pressed)) O.activeSubControls = Part;
    if (R.Pressed && R.Enabled) O.state |= QStyle::State_Sunken;
    QImage I = Blank(Rect.width(), Rect.height());
    QPainter IP(&I);
    S->drawComplexControl(QStyle::CC_Slider, &O, &IP);
    IP.end();
    if (!Thumb) {
        P.drawImage(Target.topLeft(), I);
        return;
    }
    CopyPart(P, I, S->subControlRect(QStyle::CC_Slider, &O, QStyle::SC_SliderHandle), Target);
}

void DrawTitleBar(QPainter& P, const TStyleRequest& R, const QRect& Target) {
    QStyle* S = Style();
    QStyleOptionTitleBar O;
    const bool Button = R.Element == TStyleElement::TitleButton;
    const int H = Button ? qMax(S->pixelMetric(QStyle::PM_TitleBarHeight), Target.height()) : Target.height();
    InitOption(O, R, QRect(0, 0, Button ? 10 * H : Target.width(), H));
    // Styles read the active look from the title bar state's QStyle::State_Active bit.
    O.titleBarState = R.Active ? int(Qt::WindowActive) | int(QStyle::State_Active) : int(Qt::WindowNoState);
    if (R.Active) O.state |= QStyle::State_Active;
    O.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                      Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
    QStyle::SubControl Part = QStyle::SC_TitleBarLabel;
    if (Button) {
        switch (R.Button) {
            case TTitleButton::Close: Part = QStyle::SC_TitleBarCloseButton; break;
            case TTitleButton::Minimize: Part = QStyle::SC_TitleBarMinButton; break;
            case TTitleButton::Maximize: Part = QStyle::SC_TitleBarMaxButton; break;
            case TTitleButton::Restore:
                Part = QStyle::SC_TitleBarNormalButton;
                O.titleBarState |= int(Qt::WindowMaximized);
                break;
            case TTitleButton::Help: Part = QStyle::SC_TitleBarContextHelpButton; break;
            case TTitleButton::System: Part = QStyle::SC_TitleBarSysMenu; break;
        }
    }
    O.subControls = Button ? QStyle::SubControls(QStyle::SC_TitleBarLabel | Part) : QStyle::SubControls(QStyle::SC_TitleBarLabel);
    if (R.Enabled && (R.Hot || R.Pressed)) O.activeSubControls = Part;
    if (R.Pressed && R.Enabled) O.state |= QStyle::State_Sunken;
    QImage I = Blank(O.rect.width(), O.rect.height());
    QPainter IP(&I);
    S->drawComplexControl(QStyle::CC_TitleBar, &O, &IP);
    IP.end();
    if (!Button) {
        P.drawImage(Target.topLeft(), I);
        return;
    }
    CopyPart(P, I, S->subControlRect(QStyle::CC_TitleBar, &O, Part), Target);
}

void DrawBalloon(QPainter& P, const TStyleRequest& R, const QRect& Target) {
    QStyleOption O;
    InitOption(O, R, Target);
    P.setRenderHint(QPainter::Antialiasing, true);
    P.setPen(QPen(O.palette.color(QPalette::ToolTipText), 1));
    P.setBrush(O.palette.color(QPalette::ToolTipBase));
    P.drawRoundedRect(QRectF(Target).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

bool DrawRaw(const TStyleRequest& R, uint32_t* Pixels, int Width, int Height);

// Mixes Amount (0..256) of Colour into every painted pixel, keeping its alpha.
void Tint(uint32_t* Pixels, size_t Count, QColor Colour, int Amount) {
    for (size_t I = 0; I < Count; ++I) {
        const uint32_t P = Pixels[I];
        const uint32_t A = P >> 24;
        if (!A) continue;
        auto Mix = [&](int Shift, int Target) {
            const int C = int((P >> Shift) & 0xFF);
            const int T = Target * int(A) / 255;   // premultiplied
            return uint32_t((C * (256 - Amount) + T * Amount) >> 8) & 0xFF;
        };
        Pixels[I] = (A << 24) | (Mix(16, Colour.red()) << 16) | (Mix(8, Colour.green()) << 8) | Mix(0, Colour.blue());
    }
}

}  // namespace

// Styles do not show every state of every element (many show no hover on check boxes or tabs, or
// no disabled scroll-bar thumb). Where the state looks like the plain element, the state's usual
// feedback is laid over it in the palette's colours: a hint of the highlight for hot, a darker
// face for pressed, a faded one for disabled.
bool DrawStyleElement(const TStyleRequest& R, uint32_t* Pixels, int Width, int Height) {
    if (!Pixels || Width <= 0 || Height <= 0) return false;
    const bool Plain = R.Enabled && !R.Hot && !R.Pressed;
    const size_t Count = size_t(Width) * size_t(Height);
    std::vector<uint32_t> Before(Pixels, Pixels + Count);
    if (!DrawRaw(R, Pixels, Width, Height)) return false;
    if (Plain) return true;
    TStyleRequest Normal = R;
    Normal.Enabled = true;
    Normal.Hot = Normal.Pressed = false;
    DrawRaw(Normal, Before.data(), Width, Height);
    if (!std::equal(Before.begin(), Before.end(), Pixels)) return true;
    const QPalette Palette = QApplication::palette();
    if (!R.Enabled) Tint(Pixels, Count, Palette.color(QPalette::Window), 110);
    else if (R.Pressed) Tint(Pixels, Count, Palette.color(QPalette::Dark), 48);
    else Tint(Pixels, Count, Palette.color(QPalette::Highlight), 40);
    return true;
}

namespace {
bool DrawRaw(const TStyleRequest& R, uint32_t* Pixels, int Width, int Height) {
    QStyle* S = Style();
    QImage Target(reinterpret_cast<uchar*>(Pixels), Width, Height, Width * 4, QImage::Format_ARGB32_Premultiplied);
    QPainter P(&Target);
    const QRect Full(0, 0, Width, Height);
    switch (R.Element) {
        case TStyleElement::PushButton: {
            QStyleOptionButton O;
            InitOption(O, R, Full);
            O.state |= (R.Pressed && R.Enabled) ? QStyle::State_Sunken : QStyle::State_Raised;
            if (R.Checked) O.state |= QStyle::State_On;
            if (R.Default) O.features |= QStyleOptionButton::DefaultButton;
            S->drawControl(QStyle::CE_PushButtonBevel, &O, &P);
            return true;
        }
        case TStyleElement::ToolButton: {
            QStyleOptionToolButton O;
            InitOption(O, R, Full);
            O.state |= QStyle::State_AutoRaise;
            if (R.Pressed && R.Enabled) O.state |= QStyle::State_Sunken;
            if (R.Checked) O.state |= QStyle::State_On;
            if (R.Hot || R.Pressed || R.Checked) O.state |= QStyle::State_Raised;
            S->drawPrimitive(QStyle::PE_PanelButtonTool, &O, &P);
            return true;
        }
        case TStyleElement::CheckBox: DrawIndicator(P, R, Full, false); return true;
        case TStyleElement::RadioButton: DrawIndicator(P, R, Full, true); return true;
        case TStyleElement::GroupBox: {
            QStyleOptionFrame O;
            InitOption(O, R, Full);
            O.lineWidth = 1;
            S->drawPrimitive(QStyle::PE_FrameGroupBox, &O, &P);
            return true;
        }
        case TStyleElement::EditFrame: {
            QStyleOptionFrame O;
            InitOption(O, R, Full);
            O.lineWidth = S->pixelMetric(QStyle::PM_DefaultFrameWidth);
            O.state |= QStyle::State_Sunken;
            if (R.ReadOnly) O.state |= QStyle::State_ReadOnly;
            S->drawPrimitive(QStyle::PE_PanelLineEdit, &O, &P);
            return true;
        }
        case TStyleElement::ComboBox: DrawCombo(P, R, Full, false); return true;
        case TStyleElement::ComboDropButton: DrawCombo(P, R, Full, true); return true;
        case TStyleElement::ScrollArrow:
        case TStyleElement::ScrollThumb:
        case TStyleElement::ScrollTrack: DrawScrollPart(P, R, Full); return true;
        case TStyleElement::SizeGrip: {
            QStyleOptionSizeGrip O;
            InitOption(O, R, Full);
            O.corner = Qt::BottomRightCorner;
            S->drawControl(QStyle::CE_SizeGrip, &O, &P);
            return true;
        }
        case TStyleElement::SpinButton: DrawSpin(P, R, Full); return true;
        case TStyleElement::HeaderSection: {
            QStyleOptionHeader O;
            InitOption(O, R, Full);
            O.orientation = Qt::Horizontal;
            O.section = R.Position == TStylePosition::Beginning || R.Position == TStylePosition::Only ? 0 : 1;
            O.position = R.Position == TStylePosition::Beginning ? QStyleOptionHeader::Beginning
                         : R.Position == TStylePosition::End     ? QStyleOptionHeader::End
                         : R.Position == TStylePosition::Only    ? QStyleOptionHeader::OnlyOneSection
                                                                 : QStyleOptionHeader::Middle;
            O.state |= (R.Pressed && R.Enabled) ? QStyle::State_Sunken : QStyle::State_Raised;
            if (R.Selected) O.state |= QStyle::State_On;
            S->drawControl(QStyle::CE_HeaderSection, &O, &P);
            return true;
        }
        case TStyleElement::HeaderSortArrow: {
            QStyleOptionHeader O;
            InitOption(O, R, Full);
            O.sortIndicator = R.SortDown ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
            S->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &O, &P);
            return true;
        }
        case TStyleElement::TabItem: {
            QStyleOptionTab O;
            InitOption(O, R, Full);
            O.shape = QTabBar::RoundedNorth;
            O.position = R.Position == TStylePosition::Beginning ? QStyleOptionTab::Beginning
                         : R.Position == TStylePosition::End     ? QStyleOptionTab::End
                         : R.Position == TStylePosition::Only    ? QStyleOptionTab::OnlyOneTab
                                                                 : QStyleOptionTab::Middle;
            if (R.Selected) O.state |= QStyle::State_Selected;
            S->drawControl(QStyle::CE_TabBarTabShape, &O, &P);
            return true;
        }
        case TStyleElement::TabPane: {
            QStyleOptionTabWidgetFrame O;
            InitOption(O, R, Full);
            O.lineWidth = S->pixelMetric(QStyle::PM_DefaultFrameWidth);
            O.shape = QTabBar::RoundedNorth;
            S->drawPrimitive(QStyle::PE_FrameTabWidget, &O, &P);
            return true;
        }
        case TStyleElement::ProgressGroove:
        case TStyleElement::ProgressFill: {
            QStyleOptionProgressBar O;
            InitOption(O, R, Full);
            O.minimum = 0;
            O.maximum = 100;
            O.progress = R.Element == TStyleElement::ProgressFill ? 100 : 0;
            S->drawControl(R.Element == TStyleElement::ProgressFill ? QStyle::CE_ProgressBarContents
                                                                    : QStyle::CE_ProgressBarGroove, &O, &P);
            return true;
        }
        case TStyleElement::ToolTip: {
            QStyleOptionFrame O;
            InitOption(O, R, Full);
            S->drawPrimitive(QStyle::PE_PanelTipLabel, &O, &P);
            return true;
        }
        case TStyleElement::Balloon: DrawBalloon(P, R, Full); return true;
        case TStyleElement::TreeExpander: {
            QStyleOption O;
            InitOption(O, R, Full);
            O.state |= QStyle::State_Children | QStyle::State_Item;
            if (R.Open) O.state |= QStyle::State_Open;
            S->drawPrimitive(QStyle::PE_IndicatorBranch, &O, &P);
            return true;
        }
        case TStyleElement::ItemPanel: {
            QStyleOptionViewItem O;
            InitOption(O, R, Full);
            if (R.Selected) O.state |= QStyle::State_Selected;
            O.showDecorationSelected = true;
            O.viewItemPosition = QStyleOptionViewItem::OnlyOne;
            S->drawPrimitive(QStyle::PE_PanelItemViewItem, &O, &P);
            return true;
        }
        case TStyleElement::TitleBar:
        case TStyleElement::TitleButton: DrawTitleBar(P, R, Full); return true;
        case TStyleElement::WindowFrame: {
            QStyleOptionFrame O;
            InitOption(O, R, Full);
            O.lineWidth = qMax(1, qMin(Width, Height));
            P.fillRect(Full, O.palette.color(QPalette::Window));
            S->drawPrimitive(QStyle::PE_FrameWindow, &O, &P);
            return true;
        }
        case TStyleElement::SliderGroove:
        case TStyleElement::SliderThumb:
        case TStyleElement::SliderTicks: DrawSlider(P, R, Full); return true;
        case TStyleElement::StatusPane: {
            QStyleOption O;
            InitOption(O, R, Full);
            S->drawPrimitive(QStyle::PE_FrameStatusBarItem, &O, &P);
            return true;
        }
    }
    return false;
}
}  // namespace

int StyleMetric(TStyleMetric M) {
    QStyle* S = Style();
    switch (M) {
        case TStyleMetric::CheckBoxSize: return S->pixelMetric(QStyle::PM_IndicatorWidth);
        case TStyleMetric::RadioButtonSize: return S->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
        case TStyleMetric::ScrollBarExtent: return S->pixelMetric(QStyle::PM_ScrollBarExtent);
        case TStyleMetric::FrameWidth: return S->pixelMetric(QStyle::PM_DefaultFrameWidth);
        case TStyleMetric::ButtonMargin: return S->pixelMetric(QStyle::PM_ButtonMargin);
        case TStyleMetric::ComboArrowWidth: {
            QStyleOptionComboBox O;
            O.rect = QRect(0, 0, 200, 22);
            O.editable = true;
            O.frame = true;
            return qMax(1, S->subControlRect(QStyle::CC_ComboBox, &O, QStyle::SC_ComboBoxArrow).width());
        }
        case TStyleMetric::SliderThickness: return S->pixelMetric(QStyle::PM_SliderThickness);
        case TStyleMetric::SliderLength: return S->pixelMetric(QStyle::PM_SliderLength);
        case TStyleMetric::HeaderMargin: return S->pixelMetric(QStyle::PM_HeaderMargin);
        case TStyleMetric::TabHSpace: return S->pixelMetric(QStyle::PM_TabBarTabHSpace);
        case TStyleMetric::TabVSpace: return S->pixelMetric(QStyle::PM_TabBarTabVSpace);
        case TStyleMetric::TreeExpanderSize: return qMax(9, S->pixelMetric(QStyle::PM_SmallIconSize) / 2 + 1);
        case TStyleMetric::TitleBarHeight: return S->pixelMetric(QStyle::PM_TitleBarHeight);
        case TStyleMetric::ToolTipMargin: return S->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth);
        case TStyleMetric::SpinButtonWidth: return qMax(12, S->pixelMetric(QStyle::PM_ScrollBarExtent));
        case TStyleMetric::SizeGripSize: return S->pixelMetric(QStyle::PM_SizeGripSize);
        case TStyleMetric::ProgressChunkWidth: return S->pixelMetric(QStyle::PM_ProgressBarChunkWidth);
    }
    return 0;
}

void LineEditTextOrigin(int Width, int Height, int LineHeight, int& Left, int& Top) {
    QStyle* S = Style();
    QStyleOptionFrame O;
    InitOption(O, TStyleRequest{}, QRect(0, 0, std::max(Width, 1), std::max(Height, 1)));
    O.lineWidth = S->pixelMetric(QStyle::PM_DefaultFrameWidth, &O);
    O.state |= QStyle::State_Sunken;
    const QRect Contents = S->subElementRect(QStyle::SE_LineEditContents, &O);
    constexpr int Margin = 2;   // the line edit's own margin beside its text
    Left = Contents.x() + Margin;
    Top = Contents.y() + (Contents.height() - LineHeight + 1) / 2;
}

uint32_t StyleColor(TStyleColor Color, bool Disabled) {
    EnsureApplication();
    static constexpr QPalette::ColorRole Roles[] = {
        QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText, QPalette::Base,
        QPalette::Text, QPalette::Highlight, QPalette::HighlightedText, QPalette::Light, QPalette::Midlight,
        QPalette::Mid, QPalette::Dark, QPalette::Shadow, QPalette::ToolTipBase, QPalette::ToolTipText,
        QPalette::PlaceholderText, QPalette::Link, QPalette::AlternateBase};
    const QColor C = QApplication::palette().color(Disabled ? QPalette::Disabled : QPalette::Active,
                                                   Roles[static_cast<int>(Color)]);
    return C.rgb() & 0x00FFFFFFu;
}

String StyleName() {
    QStyle* S = Style();
    const QString N = S ? S->name() : QString();
    return String(reinterpret_cast<const char16_t*>(N.utf16()), static_cast<size_t>(N.size()));
}

}  // namespace Platform
