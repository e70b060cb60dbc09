// Each theme class's parts and states, as elements of the desktop's style.
#include <algorithm>
#include "host/win/UxThemeInternal.h"

namespace UxTheme {
namespace {
using Platform::TStyleArrow;
using Platform::TStyleElement;
using Platform::TStylePosition;
using Platform::TStyleRequest;

// The common four states: 1 normal, 2 hot, 3 pressed, 4 disabled.
bool FourStates(int State, TStyleRequest& R) {
    if (State < 1 || State > 4) return false;
    R.Hot = State == 2;
    R.Pressed = State == 3;
    R.Enabled = State != 4;
    return true;
}

TPartKind Button(int Part, int State, TStyleRequest& R) {
    switch (Part) {
        case BP_PUSHBUTTON:
        case BP_COMMANDLINK:
        case BP_USERBUTTON:
            if (State < 1 || State > 6) return TPartKind::Undefined;
            R.Element = TStyleElement::PushButton;
            if (State >= PBS_DEFAULTED) {
                R.Default = true;
                State = PBS_NORMAL;
            }
            FourStates(State, R);
            return TPartKind::Drawn;
        case BP_CHECKBOX:
        case BP_RADIOBUTTON: {
            const int Last = Part == BP_CHECKBOX ? int(CBS_EXCLUDEDDISABLED) : int(RBS_CHECKEDDISABLED);
            if (State < 1 || State > Last) return TPartKind::Undefined;
            R.Element = Part == BP_CHECKBOX ? TStyleElement::CheckBox : TStyleElement::RadioButton;
            const int Group = (State - 1) / 4;   // unchecked, checked, mixed, implicit, excluded
            R.Checked = Group == 1 || Group == 4;
            R.Mixed = Group == 2;
            FourStates((State - 1) % 4 + 1, R);
            return TPartKind::Drawn;
        }
        case BP_GROUPBOX:
            if (State != GBS_NORMAL && State != GBS_DISABLED) return TPartKind::Undefined;
            R.Element = TStyleElement::GroupBox;
            R.Enabled = State == GBS_NORMAL;
            return TPartKind::Drawn;
        case BP_COMMANDLINKGLYPH: return TPartKind::Empty;
    }
    return TPartKind::Undefined;
}

TPartKind Edit(int Part, int State, TStyleRequest& R) {
    R.Element = TStyleElement::EditFrame;
    switch (Part) {
        case EP_EDITTEXT:
            if (State < 1 || State > 8) return TPartKind::Undefined;
            R.Hot = State == ETS_HOT;
            R.Enabled = State != ETS_DISABLED;
            R.Focused = State == ETS_FOCUSED || State == ETS_SELECTED;
            R.ReadOnly = State == ETS_READONLY;
            return TPartKind::Drawn;
        case EP_BACKGROUND:
        case EP_BACKGROUNDWITHBORDER:
            if (State < 1 || State > (Part == EP_BACKGROUND ? 6 : 4)) return TPartKind::Undefined;
            R.Hot = State == EBS_HOT;
            R.Enabled = State != EBS_DISABLED;
            R.Focused = State == EBS_FOCUSED;
            R.ReadOnly = Part == EP_BACKGROUND && State == EBS_READONLY;
            return TPartKind::Drawn;
        case EP_EDITBORDER_NOSCROLL:
        case EP_EDITBORDER_HSCROLL:
        case EP_EDITBORDER_VSCROLL:
        case EP_EDITBORDER_HVSCROLL:
            if (State < 1 || State > 4) return TPartKind::Undefined;
            R.Hot = State == EPSN_HOT;
            R.Focused = State == EPSN_FOCUSED;
            R.Enabled = State != EPSN_DISABLED;
            return TPartKind::Drawn;
        case EP_CARET:
        case EP_PASSWORD: return TPartKind::Empty;
    }
    return TPartKind::Undefined;
}

TPartKind ComboBox(int Part, int State, TStyleRequest& R) {
    switch (Part) {
        case CP_DROPDOWNBUTTON:
        case CP_DROPDOWNBUTTONRIGHT:
        case CP_DROPDOWNBUTTONLEFT:
            if (!FourStates(State, R)) return TPartKind::Undefined;
            R.Element = TStyleElement::ComboDropButton;
            return TPartKind::Drawn;
        case CP_READONLY:
            if (!FourStates(State, R)) return TPartKind::Undefined;
            R.Element = TStyleElement::ComboBox;
            R.Editable = false;
            return TPartKind::Drawn;
        case CP_BORDER:
        case CP_BACKGROUND:
        case CP_TRANSPARENTBACKGROUND:
            if (State < 1 || State > 4) return TPartKind::Undefined;
            R.Element = TStyleElement::EditFrame;   // the combo's edit box, without its button
            R.Hot = State == CBB_HOT;
            R.Focused = State == CBB_FOCUSED;
            R.Enabled = State != CBB_DISABLED;
            if (Part == CP_TRANSPARENTBACKGROUND) {
                R.Enabled = State != CBTBS_DISABLED;
                R.Focused = State == CBTBS_FOCUSED;
            }
            return TPartKind::Drawn;
        case CP_CUEBANNER: return TPartKind::Empty;
    }
    return TPartKind::Undefined;
}

TPartKind ScrollBar(int Part, int State, TStyleRequest& R) {
    if (Part == SBP_ARROWBTN) {
        if (State < 1 || State > 20) return TPartKind::Undefined;
        R.Element = TStyleElement::ScrollArrow;
        int Direction, Look;
        if (State >= ABS_UPHOVER) {   // "hover": the mouse is over the bar, not over the arrow
            Direction = State - ABS_UPHOVER;
            Look = 1;
        } else {
            Direction = (State - 1) / 4;
            Look = (State - 1) % 4 + 1;
        }
        static constexpr TStyleArrow Arrows[] = {TStyleArrow::Up, TStyleArrow::Down, TStyleArrow::Left, TStyleArrow::Right};
        R.Arrow = Arrows[Direction];
        R.Horizontal = Direction >= 2;
        FourStates(Look, R);
        return TPartKind::Drawn;
    }
    if (Part >= SBP_THUMBBTNHORZ && Part <= SBP_UPPERTRACKVERT) {
        if (State < 1 || State > 5) return TPartKind::Undefined;
        R.Element = Part <= SBP_THUMBBTNVERT ? TStyleElement::ScrollThumb : TStyleElement::ScrollTrack;
        R.Horizontal = Part == SBP_THUMBBTNHORZ || Part == SBP_LOWERTRACKHORZ || Part == SBP_UPPERTRACKHORZ;
        R.Upper = Part == SBP_UPPERTRACKHORZ || Part == SBP_UPPERTRACKVERT;
        FourStates(State == SCRBS_HOVER ? SCRBS_NORMAL : State, R);
        return TPartKind::Drawn;
    }
    if (Part == SBP_GRIPPERHORZ || Part == SBP_GRIPPERVERT) return State >= 1 && State <= 5 ? TPartKind::Empty : TPartKind::Undefined;
    if (Part == SBP_SIZEBOX) {
        if (State < 1 || State > 8) return TPartKind::Undefined;
        R.Element = TStyleElement::SizeGrip;
        return TPartKind::Drawn;
    }
    return TPartKind::Undefined;
}

TPartKind Spin(int Part, int State, TStyleRequest& R) {
    if (Part < SPNP_UP || Part > SPNP_DOWNHORZ || !FourStates(State, R)) return TPartKind::Undefined;
    static constexpr TStyleArrow Arrows[] = {TStyleArrow::Up, TStyleArrow::Down, TStyleArrow::Right, TStyleArrow::Left};
    R.Element = TStyleElement::SpinButton;
    R.Arrow = Arrows[Part - 1];
    return TPartKind::Drawn;
}

TPartKind Header(int Part, int State, TStyleRequest& R) {
    switch (Part) {
        case HP_HEADERITEM:
            if (State < 1 || State > 12) return TPartKind::Undefined;
            R.Element = TStyleElement::HeaderSection;
            R.Selected = (State >= HIS_SORTEDNORMAL && State <= HIS_SORTEDPRESSED) || State >= HIS_ICONSORTEDNORMAL;
            FourStates((State - 1) % 3 + 1, R);
            return TPartKind::Drawn;
        case HP_HEADERITEMLEFT:
        case HP_HEADERITEMRIGHT:
            if (State < 1 || State > 3) return TPartKind::Undefined;
            R.Element = TStyleElement::HeaderSection;
            R.Position = Part == HP_HEADERITEMLEFT ? TStylePosition::Beginning : TStylePosition::End;
            FourStates(State, R);
            return TPartKind::Drawn;
        case HP_HEADERSORTARROW:
            if (State != HSAS_SORTEDUP && State != HSAS_SORTEDDOWN) return TPartKind::Undefined;
            R.Element = TStyleElement::HeaderSortArrow;
            R.SortDown = State == HSAS_SORTEDDOWN;
            return TPartKind::Drawn;
        case HP_HEADERDROPDOWN:
        case HP_HEADERDROPDOWNFILTER:
            if (State < 1 || State > 3) return TPartKind::Undefined;
            R.Element = TStyleElement::ToolButton;
            FourStates(State, R);
            return TPartKind::Drawn;
        case HP_HEADEROVERFLOW: return TPartKind::Empty;
    }
    return TPartKind::Undefined;
}

TPartKind Tab(int Part, int State, TStyleRequest& R) {
    if (Part >= TABP_TABITEM && Part <= TABP_TOPTABITEMBOTHEDGE) {
        if (State < 1 || State > 5) return TPartKind::Undefined;
        static constexpr TStylePosition Positions[] = {TStylePosition::Middle, TStylePosition::Beginning,
                                                       TStylePosition::End, TStylePosition::Only};
        R.Element = TStyleElement::TabItem;
        R.Position = Positions[(Part - 1) % 4];
        R.Hot = State == TIS_HOT;
        R.Selected = State == TIS_SELECTED || State == TIS_FOCUSED;
        R.Focused = State == TIS_FOCUSED;
        R.Enabled = State != TIS_DISABLED;
        return TPartKind::Drawn;
    }
    if (Part == TABP_PANE || Part == TABP_BODY || Part == TABP_AEROWIZARDBODY) {
        R.Element = TStyleElement::TabPane;
        return Part == TABP_PANE ? TPartKind::Drawn : TPartKind::Empty;
    }
    return TPartKind::Undefined;
}

TPartKind Progress(int Part, int State, TStyleRequest& R) {
    switch (Part) {
        case PP_BAR:
        case PP_BARVERT:
        case PP_TRANSPARENTBAR:
        case PP_TRANSPARENTBARVERT:
            R.Element = TStyleElement::ProgressGroove;
            R.Horizontal = Part == PP_BAR || Part == PP_TRANSPARENTBAR;
            return TPartKind::Drawn;
        case PP_CHUNK:
        case PP_CHUNKVERT:
        case PP_FILL:
        case PP_FILLVERT:
            if (Part >= PP_FILL && (State < 1 || State > 4)) return TPartKind::Undefined;
            R.Element = TStyleElement::ProgressFill;
            R.Horizontal = Part == PP_CHUNK || Part == PP_FILL;
            R.Enabled = !(Part >= PP_FILL && State == PBFS_PAUSED);
            return TPartKind::Drawn;
        case PP_PULSEOVERLAY:
        case PP_MOVEOVERLAY:
        case PP_PULSEOVERLAYVERT:
        case PP_MOVEOVERLAYVERT: return TPartKind::Empty;
    }
    return TPartKind::Undefined;
}

TPartKind ToolTip(int Part, int State, TStyleRequest& R) {
    switch (Part) {
        case TTP_STANDARD:
        case TTP_STANDARDTITLE: R.Element = TStyleElement::ToolTip; return TPartKind::Drawn;
        case TTP_BALLOON:
        case TTP_BALLOONTITLE:
        case TTP_BALLOONSTEM: R.Element = TStyleElement::Balloon; return TPartKind::Drawn;
        case TTP_CLOSE:
            if (State < 1 || State > 3) return TPartKind::Undefined;
            R.Element = TStyleElement::TitleButton;
            R.Button = Platform::TTitleButton::Close;
            R.Small = true;
            FourStates(State, R);
            return TPartKind::Drawn;
        case TTP_WRENCH: return TPartKind::Empty;
    }
    return TPartKind::Undefined;
}

TPartKind TreeView(int Part, int State, TStyleRequest& R) {
    switch (Part) {
        case TVP_GLYPH:
        case TVP_HOTGLYPH:
            if (State != GLPS_CLOSED && State != GLPS_OPENED) return TPartKind::Undefined;
            R.Element = TStyleElement::TreeExpander;
            R.Open = State == GLPS_OPENED;
            R.Hot = Part == TVP_HOTGLYPH;
            return TPartKind::Drawn;
        case TVP_TREEITEM:
            if (State < 1 || State > 6) return TPartKind::Undefined;
            if (State == TREIS_NORMAL || State == TREIS_DISABLED) return TPartKind::Empty;
            R.Element = TStyleElement::ItemPanel;
            R.Hot = State == TREIS_HOT || State == TREIS_HOTSELECTED;
            R.Selected = State != TREIS_HOT;
            R.Active = State != TREIS_SELECTEDNOTFOCUS;
            return TPartKind::Drawn;
        case TVP_BRANCH: return TPartKind::Empty;
    }
    return TPartKind::Undefined;
}

TPartKind Window(int Part, int State, TStyleRequest& R) {
    using Platform::TTitleButton;
    if (Part >= WP_CAPTION && Part <= WP_SMALLMAXCAPTION) {
        if (State < 1 || State > 3) return TPartKind::Undefined;
        R.Element = TStyleElement::TitleBar;
        R.Active = State == CS_ACTIVE;
        R.Enabled = State != CS_DISABLED;
        R.Small = Part % 2 == 0;
        return TPartKind::Drawn;
    }
    if ((Part >= WP_FRAMELEFT && Part <= WP_SMALLFRAMEBOTTOM) || Part == WP_FRAME) {
        if (State != FS_ACTIVE && State != FS_INACTIVE) return TPartKind::Undefined;
        R.Element = TStyleElement::WindowFrame;
        R.Active = State == FS_ACTIVE;
        return TPartKind::Drawn;
    }
    TTitleButton B;
    switch (Part) {
        case WP_SYSBUTTON: case WP_MDISYSBUTTON: B = TTitleButton::System; break;
        case WP_MINBUTTON: case WP_MDIMINBUTTON: B = TTitleButton::Minimize; break;
        case WP_MAXBUTTON: B = TTitleButton::Maximize; break;
        case WP_CLOSEBUTTON: case WP_SMALLCLOSEBUTTON: case WP_MDICLOSEBUTTON: B = TTitleButton::Close; break;
        case WP_RESTOREBUTTON: case WP_MDIRESTOREBUTTON: B = TTitleButton::Restore; break;
        case WP_HELPBUTTON: case WP_MDIHELPBUTTON: B = TTitleButton::Help; break;
        case WP_HORZSCROLL: case WP_VERTSCROLL:
            if (!FourStates(State, R)) return TPartKind::Undefined;
            R.Element = TStyleElement::ScrollTrack;
            R.Horizontal = Part == WP_HORZSCROLL;
            return TPartKind::Drawn;
        case WP_HORZTHUMB: case WP_VERTTHUMB:
            if (!FourStates(State, R)) return TPartKind::Undefined;
            R.Element = TStyleElement::ScrollThumb;
            R.Horizontal = Part == WP_HORZTHUMB;
            return TPartKind::Drawn;
        case WP_DIALOG:
            R.Element = TStyleElement::WindowFrame;
            return TPartKind::Empty;
        default:
            return Part >= WP_CAPTIONSIZINGTEMPLATE && Part <= WP_SMALLFRAMEBOTTOMSIZINGTEMPLATE ? TPartKind::Empty
                                                                                                 : TPartKind::Undefined;
    }
    if (!FourStates(State, R)) return TPartKind::Undefined;
    R.Element = TStyleElement::TitleButton;
    R.Button = B;
    return TPartKind::Drawn;
}

TPartKind TrackBar(int Part, int State, TStyleRequest& R) {
    switch (Part) {
        case TKP_TRACK:
        case TKP_TRACKVERT:
            if (State != 1) return TPartKind::Undefined;
            R.Element = TStyleElement::SliderGroove;
            R.Horizontal = Part == TKP_TRACK;
            return TPartKind::Drawn;
        case TKP_TICS:
        case TKP_TICSVERT:
            if (State != 1) return TPartKind::Undefined;
            R.Element = TStyleElement::SliderTicks;
            R.Horizontal = Part == TKP_TICS;
            return TPartKind::Drawn;
        default:
            if (Part < TKP_THUMB || Part > TKP_THUMBRIGHT || State < 1 || State > 5) return TPartKind::Undefined;
            R.Element = TStyleElement::SliderThumb;
            R.Horizontal = Part <= TKP_THUMBTOP;
            R.Hot = State == TUS_HOT;
            R.Pressed = State == TUS_PRESSED;
            R.Focused = State == TUS_FOCUSED;
            R.Enabled = State != TUS_DISABLED;
            return TPartKind::Drawn;
    }
}

TPartKind DatePicker(int Part, int State, TStyleRequest& R) {
    switch (Part) {
        case DP_DATETEXT: return State >= 1 && State <= 3 ? TPartKind::Empty : TPartKind::Undefined;
        case DP_DATEBORDER:
            if (State < 1 || State > 4) return TPartKind::Undefined;
            R.Element = TStyleElement::EditFrame;
            R.Hot = State == DPDB_HOT;
            R.Focused = State == DPDB_FOCUSED;
            R.Enabled = State != DPDB_DISABLED;
            return TPartKind::Drawn;
        case DP_SHOWCALENDARBUTTONRIGHT:
            if (!FourStates(State, R)) return TPartKind::Undefined;
            R.Element = TStyleElement::ComboDropButton;
            R.Editable = false;
            return TPartKind::Drawn;
    }
    return TPartKind::Undefined;
}

TPartKind ToolBar(int Part, int State, TStyleRequest& R) {
    if (Part < TP_BUTTON || Part > TP_SEPARATORVERT || State < 1 || State > 8) return TPartKind::Undefined;
    if (Part >= TP_SEPARATOR) return TPartKind::Empty;
    R.Element = TStyleElement::ToolButton;
    R.Hot = State == TS_HOT || State == TS_HOTCHECKED || State == TS_NEARHOT;
    R.Pressed = State == TS_PRESSED;
    R.Enabled = State != TS_DISABLED;
    R.Checked = State == TS_CHECKED || State == TS_HOTCHECKED;
    return TPartKind::Drawn;
}

TPartKind Status(int Part, TStyleRequest& R) {
    switch (Part) {
        case SP_PANE:
        case SP_GRIPPERPANE: R.Element = TStyleElement::StatusPane; return TPartKind::Drawn;
        case SP_GRIPPER: R.Element = TStyleElement::SizeGrip; return TPartKind::Drawn;
    }
    return TPartKind::Undefined;
}

TPartKind ListView(int Part, int State, TStyleRequest& R) {
    if (Part != LVP_LISTITEM) return Part >= LVP_LISTGROUP && Part <= LVP_EMPTYTEXT ? TPartKind::Empty : TPartKind::Undefined;
    if (State < 1 || State > 6) return TPartKind::Undefined;
    if (State == LISS_NORMAL || State == LISS_DISABLED) return TPartKind::Empty;
    R.Element = TStyleElement::ItemPanel;
    R.Hot = State == LISS_HOT || State == LISS_HOTSELECTED;
    R.Selected = State != LISS_HOT;
    R.Active = State != LISS_SELECTEDNOTFOCUS;
    return TPartKind::Drawn;
}

}  // namespace

TPartKind MapPart(TClass Class, int Part, int State, TStyleRequest& R) {
    R = TStyleRequest();
    switch (Class) {
        case TClass::Button: return Button(Part, State, R);
        case TClass::Edit: return Edit(Part, State, R);
        case TClass::ComboBox: return ComboBox(Part, State, R);
        case TClass::ScrollBar: return ScrollBar(Part, State, R);
        case TClass::Spin: return Spin(Part, State, R);
        case TClass::Header: return Header(Part, State, R);
        case TClass::Tab: return Tab(Part, State, R);
        case TClass::Progress: return Progress(Part, State, R);
        case TClass::ToolTip: return ToolTip(Part, State, R);
        case TClass::TreeView: return TreeView(Part, State, R);
        case TClass::Window: return Window(Part, State, R);
        case TClass::TrackBar: return TrackBar(Part, State, R);
        case TClass::DatePicker: return DatePicker(Part, State, R);
        case TClass::ToolBar: return ToolBar(Part, State, R);
        case TClass::Status: return Status(Part, R);
        case TClass::ListView: return ListView(Part, State, R);
    }
    return TPartKind::Undefined;
}

bool IsDisabledState(TClass Class, int Part, int State) {
    TStyleRequest R;
    return MapPart(Class, Part, State, R) != TPartKind::Undefined && !R.Enabled;
}

COLORREF StyleColorRef(Platform::TStyleColor Color, bool Disabled) {
    const uint32_t Rgb = Platform::StyleColor(Color, Disabled);
    return RGB(BYTE(Rgb >> 16), BYTE(Rgb >> 8), BYTE(Rgb));
}

COLORREF TextColor(TClass Class, int Part, int State) {
    using Platform::TStyleColor;
    const bool Disabled = IsDisabledState(Class, Part, State);
    switch (Class) {
        case TClass::Button:
            return StyleColorRef(Part == BP_PUSHBUTTON ? TStyleColor::ButtonText : TStyleColor::WindowText, Disabled);
        case TClass::Edit:
        case TClass::ComboBox:
        case TClass::DatePicker:
        case TClass::ListView:
        case TClass::TreeView: {
            TStyleRequest R;
            MapPart(Class, Part, State, R);
            if (R.Selected && R.Element == TStyleElement::ItemPanel) return StyleColorRef(TStyleColor::HighlightedText, Disabled);
            if (Class == TClass::DatePicker && Part == DP_DATETEXT)
                return StyleColorRef(State == DPDT_SELECTED ? TStyleColor::HighlightedText : TStyleColor::Text,
                                     State == DPDT_DISABLED);
            return StyleColorRef(TStyleColor::Text, Disabled);
        }
        case TClass::ToolTip: return StyleColorRef(TStyleColor::ToolTipText, Disabled);
        case TClass::Header:
        case TClass::ToolBar:
        case TClass::Spin: return StyleColorRef(TStyleColor::ButtonText, Disabled);
        default: return StyleColorRef(TStyleColor::WindowText, Disabled);
    }
}

MARGINS ContentMargins(TClass Class, int Part) {
    using Platform::StyleMetric;
    using Platform::TStyleMetric;
    const int Frame = StyleMetric(TStyleMetric::FrameWidth);
    auto Even = [](int A) { return MARGINS{A, A, A, A}; };
    switch (Class) {
        case TClass::Button:
            if (Part == BP_PUSHBUTTON || Part == BP_COMMANDLINK) return Even(std::max(3, StyleMetric(TStyleMetric::ButtonMargin) / 2));
            if (Part == BP_GROUPBOX) return Even(Frame + 2);
            return MARGINS{};
        case TClass::Edit:
        case TClass::DatePicker: return Even(Frame + 1);
        case TClass::ComboBox: return Part == CP_DROPDOWNBUTTON || Part == CP_DROPDOWNBUTTONRIGHT || Part == CP_DROPDOWNBUTTONLEFT ? MARGINS{} : Even(Frame + 1);
        case TClass::Header: return MARGINS{StyleMetric(TStyleMetric::HeaderMargin), StyleMetric(TStyleMetric::HeaderMargin), 1, 1};
        case TClass::Tab:
            if (Part == TABP_PANE) return Even(Frame + 1);
            return MARGINS{StyleMetric(TStyleMetric::TabHSpace) / 2, StyleMetric(TStyleMetric::TabHSpace) / 2,
                           StyleMetric(TStyleMetric::TabVSpace) / 2, StyleMetric(TStyleMetric::TabVSpace) / 2};
        case TClass::Progress: return Part == PP_BAR || Part == PP_BARVERT ? Even(2) : MARGINS{};
        case TClass::ToolTip: return Even(StyleMetric(TStyleMetric::ToolTipMargin) + 2);
        case TClass::ToolBar: return Even(3);
        case TClass::Status: return Part == SP_GRIPPER ? MARGINS{} : Even(1);
        default: return MARGINS{};
    }
}

}  // namespace UxTheme
