// Alignment and anchors: aligned children fill the edges and the rest of their parent's client
// area in the platform's order; unaligned children keep their anchored distances.
#include <algorithm>
#include "host/vcl/Controls.h"

namespace {
bool Before(TAlign Align, TControl* A, TControl* B) {
    switch (Align) {
        case alTop: return A->Top() < B->Top();
        case alBottom: return A->Top() + A->Height() > B->Top() + B->Height();
        case alLeft: return A->Left() < B->Left();
        case alRight: return A->Left() + A->Width() > B->Left() + B->Width();
        default: return false;
    }
}

// Where an anchored control goes when its parent's client area changes from Old to New.
TRect Anchored(TControl* C, TAnchors Anchors, const TRect& Rules, TPoint Old, TPoint New) {
    int L = C->Left(), T = C->Top(), W = C->Width(), H = C->Height();
    if (Anchors.Contains(akRight)) {
        if (Anchors.Contains(akLeft)) W = New.X - Rules.Left - Rules.Right;
        else L = New.X - Rules.Right - W;
    } else if (!Anchors.Contains(akLeft) && Old.X > 0) {
        L = int((int64_t(Rules.Left) * 2 + W) * New.X / Old.X - W) / 2;   // keeps the centre in proportion
    }
    if (Anchors.Contains(akBottom)) {
        if (Anchors.Contains(akTop)) H = New.Y - Rules.Top - Rules.Bottom;
        else T = New.Y - Rules.Bottom - H;
    } else if (!Anchors.Contains(akTop) && Old.Y > 0) {
        T = int((int64_t(Rules.Top) * 2 + H) * New.Y / Old.Y - H) / 2;
    }
    return Bounds(L, T, std::max(W, 0), std::max(H, 0));
}
}  // namespace

void TWinControl::RequestAlign() { TControl::RequestAlign(); }

void TWinControl::AlignControls(TControl* AControl) {
    TRect R = ClientRect();
    AlignControls(AControl, R);
}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
    if (FAlignLevel > 0) {
        FControlState.Include(csAlignmentNeeded);
        return;
    }
    FControlState.Exclude(csAlignmentNeeded);
    ++FAlignLevel;   // children moved here do not come back asking
    for (TAlign A : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> List;
        for (TControl* C : FControls)
            if (C->Align() == A && C->Visible()) List.push_back(C);
        // The control that asked keeps its place against the others of its kind.
        std::stable_sort(List.begin(), List.end(), [A, AControl](TControl* X, TControl* Y) {
            if (X == AControl && Y != AControl) return !Before(A, Y, X);
            if (Y == AControl && X != AControl) return Before(A, X, Y);
            return Before(A, X, Y);
        });
        for (TControl* C : List) {
            const int W = C->Width(), H = C->Height();
            switch (A) {
                case alTop:
                    C->SetBounds(Rect.Left, Rect.Top, Rect.Width(), H);
                    Rect.Top += C->Height();
                    break;
                case alBottom:
                    C->SetBounds(Rect.Left, Rect.Bottom - H, Rect.Width(), H);
                    Rect.Bottom -= C->Height();
                    break;
                case alLeft:
                    C->SetBounds(Rect.Left, Rect.Top, W, Rect.Height());
                    Rect.Left += C->Width();
                    break;
                case alRight:
                    C->SetBounds(Rect.Right - W, Rect.Top, W, Rect.Height());
                    Rect.Right -= C->Width();
                    break;
                default:
                    C->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
                    break;
            }
        }
    }
    const TRect Client = ClientRect();
    const TPoint Now(Client.Width(), Client.Height());
    for (TControl* C : FControls) {
        if (C->Align() != alNone || C == AControl) continue;
        const TAnchors A = C->Anchors();
        if (A == TAnchors{akLeft, akTop} || C->FAnchorOrigin == Now) continue;
        const TRect Rules = C->FAnchorRules;
        const TPoint Old = C->FAnchorOrigin;
        const TRect B = Anchored(C, A, Rules, Old, Now);
        C->SetBounds(B.Left, B.Top, B.Width(), B.Height());
        // The distances stay those first taken; only the parent's size is new.
        C->FAnchorRules = Rules;
        C->FAnchorOrigin = Old;
    }
    --FAlignLevel;
}
