// Rectangle lists: union, difference and intersection kept as non-overlapping rectangles.
#include "host/win/WinInternal.h"

namespace WinHost {

TRect TRectList::Bounds() const {
    TRect B;
    for (const TRect& R : FRects) UnionRect(B, B, R);
    return B;
}

bool TRectList::Contains(TPoint P) const {
    for (const TRect& R : FRects)
        if (R.Contains(P)) return true;
    return false;
}

bool TRectList::Intersects(const TRect& R) const {
    TRect I;
    for (const TRect& X : FRects)
        if (IntersectRect(I, X, R)) return true;
    return false;
}

void TRectList::Add(const TRect& R) {
    if (R.IsEmpty()) return;
    // Add only the parts of R not covered yet.
    TRectList Piece(std::vector<TRect>{R});
    for (const TRect& X : FRects) {
        Piece.Subtract(X);
        if (Piece.Empty()) return;
    }
    FRects.insert(FRects.end(), Piece.FRects.begin(), Piece.FRects.end());
}

void TRectList::Add(const TRectList& L) {
    for (const TRect& R : L.FRects) Add(R);
}

void TRectList::Subtract(const TRect& Cut) {
    if (Cut.IsEmpty()) return;
    std::vector<TRect> Out;
    Out.reserve(FRects.size() + 4);
    for (const TRect& R : FRects) {
        TRect I;
        if (!IntersectRect(I, R, Cut)) {
            Out.push_back(R);
            continue;
        }
        // Up to four pieces around the cut: above, below, left, right.
        if (R.Top < I.Top) Out.emplace_back(R.Left, R.Top, R.Right, I.Top);
        if (I.Bottom < R.Bottom) Out.emplace_back(R.Left, I.Bottom, R.Right, R.Bottom);
        if (R.Left < I.Left) Out.emplace_back(R.Left, I.Top, I.Left, I.Bottom);
        if (I.Right < R.Right) Out.emplace_back(I.Right, I.Top, R.Right, I.Bottom);
    }
    FRects.swap(Out);
}

void TRectList::Subtract(const TRectList& L) {
    for (const TRect& R : L.FRects) {
        if (FRects.empty()) return;
        Subtract(R);
    }
}

void TRectList::Intersect(const TRect& Clip) {
    std::vector<TRect> Out;
    for (const TRect& R : FRects) {
        TRect I;
        if (IntersectRect(I, R, Clip)) Out.push_back(I);
    }
    FRects.swap(Out);
}

void TRectList::Intersect(const TRectList& L) {
    std::vector<TRect> Out;
    for (const TRect& A : FRects)
        for (const TRect& B : L.FRects) {
            TRect I;
            if (IntersectRect(I, A, B)) Out.push_back(I);   // both lists are disjoint, so the pieces are too
        }
    FRects.swap(Out);
}

void TRectList::Offset(int DX, int DY) {
    for (TRect& R : FRects) OffsetRect(R, DX, DY);
}

}  // namespace WinHost
