// The floating footer's panel: the grid paints its footer into it by the footer's style; clicks
// and hints are reported for the last row and the column under the mouse.
#include "grid/core/GridFooterPanel.h"
#include "drawing/KsgHTMLE.h"
#include "drawing/PictureContainer.h"
#include "grid/core/KivGrid.h"
#include "host/vcl/ControlsMessages.h"
#include "host/vcl/Forms.h"

namespace {
// The looks whose fixed cells stand out with a lit top edge.
bool RaisedLook(TGridLook Look) { return Look == glSoft || Look == glQarn || Look == glXP || Look == glListView; }
}  // namespace

String ExpandFooterTemplate(const String& Template, const std::function<String(int)>& ColumnText) {
    String Out;
    size_t i = 0;
    while (i < Template.size()) {
        const size_t P = Template.find(u"<#", i);
        if (P == String::npos) {
            Out.append(Template, i, String::npos);
            break;
        }
        Out.append(Template, i, P - i);
        const size_t E = Template.find(u'>', P + 2);
        if (E == String::npos) {   // unfinished: kept as written
            Out.append(Template, P, String::npos);
            break;
        }
        const size_t Len = E - P - 2;
        bool Digits = Len > 0 && Len <= 9;
        int N = 0;
        for (size_t k = P + 2; Digits && k < E; ++k) {
            const char16_t C = Template[k];
            Digits = C >= u'0' && C <= u'9';
            N = N * 10 + (C - u'0');
        }
        if (Digits) Out += ColumnText(N);
        i = E + 1;
    }
    return Out;
}

TFooterPanel::TFooterPanel(TComponent* AOwner)
    : TCustomControl(AOwner), FGrid(dynamic_cast<TKivStringGrid*>(AOwner)) {
    SetAlign(alBottom);
    SetHeight(0);
}

void TFooterPanel::Paint() {
    if (FGrid) FGrid->PaintFloatingFooter(Canvas(), ClientRect());
}

void TFooterPanel::CreateWnd() {
    TCustomControl::CreateWnd();
    if (!FGrid) return;
    const TFloatingFooter* FF = FGrid->FloatingFooter();
    SetHeight(FF->Visible ? FGrid->FloatingFooterHeight() : 0);
    if (FGrid->OnCreatedFloatingFooter) FGrid->OnCreatedFloatingFooter(FGrid);
}

int TFooterPanel::ColumnAt(int X) const {
    if (!FGrid || X < 0) return -1;
    int Sum = 0;
    const int Line = FGrid->GridLineWidth();
    for (int c = 0; c < FGrid->FixedCols() && c < FGrid->ColCount(); ++c)
        if ((Sum += FGrid->ColWidths(c) + Line) > X) return c;
    for (int c = std::max(FGrid->LeftCol(), FGrid->FixedCols()); c < FGrid->ColCount(); ++c)
        if ((Sum += FGrid->ColWidths(c) + Line) > X) return c;
    return -1;
}

void TFooterPanel::WndProc(TMessage& Message) {
    if (Message.Msg == CM_HINTSHOW && FGrid) {
        auto* Info = reinterpret_cast<THintInfo*>(Message.LParam);
        const int C = Info ? ColumnAt(Info->CursorPos.X) : -1;
        if (Info && C >= 0 && FGrid->OnGridHint) FGrid->OnGridHint(FGrid, FGrid->RowCount() - 1, C, Info->HintStr);
        FLastHintX = ShowHint() ? C : -1;
        Message.Result = ShowHint() ? 0 : 1;
        return;
    }
    TCustomControl::WndProc(Message);
}

void TFooterPanel::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (!ShowHint()) return;
    const int C = ColumnAt(X);
    if (C != FLastHintX) {
        if (Application) Application->CancelHint();
        FLastHintX = C;
    }
}

void TFooterPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (!FGrid) return;
    if (FGrid->OnClick) FGrid->OnClick(FGrid);
    const int C = ColumnAt(X);
    if (C >= 0 && FGrid->OnClickCell) FGrid->OnClickCell(FGrid, FGrid->RowCount() - 1, C);
}

void TFooterPanel::MouseLeave() {
    TCustomControl::MouseLeave();
    FLastHintX = -1;
}

// ---- the grid's side

TFooterPanel* TKivStringGrid::CreateFooterPanel() {
    if (!FFooterPanel) {
        FFooterPanel = new TFooterPanel(this);
        FFooterPanel->SetParent(this);
    }
    UpdateFooterPanel();
    return FFooterPanel;
}

THTMLPictureCache* TKivStringGrid::ImageCache() {
    if (!FImageCache) FImageCache = std::make_shared<THTMLPictureCache>();
    return FImageCache.get();
}

int TKivStringGrid::FloatingFooterHeight() const {
    return FFloatingFooter->Height > 0 ? FFloatingFooter->Height : DefaultRowHeight();
}

void TKivStringGrid::UpdateFooterPanel() {
    if (!FFooterPanel) return;
    const bool Shown = FFloatingFooter->Visible;
    FFooterPanel->SetVisible(Shown);
    FFooterPanel->SetHeight(Shown ? std::max(FloatingFooterHeight() - 1, 0) : 0);
    FFooterPanel->SetShowHint(FFloatingFooter->ShowHint);
    FFooterPanel->Invalidate();
}

void TKivStringGrid::PaintFloatingFooter(TCanvas* Canvas, const TRect& Client) {
    const TFloatingFooter* FF = FFloatingFooter.get();
    TObject* Sender = FFooterPanel ? static_cast<TObject*>(FFooterPanel) : this;
    // The fixed columns, then the scrolled ones from the left column on, as far as the panel goes.
    std::vector<std::pair<int, int>> Columns;   // column, left edge
    int Used = 0;
    for (int c = 0; c < FixedCols() && c < ColCount(); ++c) {
        Columns.push_back({c, Used});
        Used += ColWidths(c) + GridLineWidth();
    }
    for (int c = std::max(LeftCol(), FixedCols()); c < ColCount() && Used < Client.Right; ++c) {
        Columns.push_back({c, Used});
        Used += ColWidths(c) + GridLineWidth();
    }
    Used = std::min(Used, Client.Right);
    Canvas->Brush()->SetStyle(bsSolid);
    if (FF->FooterStyle == fsCustomPaint) {
        if (OnFooterPaint) OnFooterPaint(Sender, FF->Column, Canvas, Client);
    } else {
        Canvas->Brush()->SetColor(Color());
        Canvas->FillRect(TRect(Used, Client.Top, Client.Right, Client.Bottom));
    }
    // Cells are painted below the height of the fixed rows of a scratch bitmap (where the grid
    // paints a scrolled row unclipped), then the strip goes to the panel.
    int FixedHeight = 0;
    for (int i = 0; i < FixedRows(); ++i) FixedHeight += RowHeights(i);
    auto ThroughScratch = [&](const TRect& Dest, const std::function<void(TCanvas*, int Top)>& Draw) {
        if (Dest.Right <= Dest.Left || Dest.Bottom <= Dest.Top) return;
        TBitmap Scratch(Dest.Right - Dest.Left, FixedHeight + Dest.Bottom - Dest.Top);
        TCanvas* S = Scratch.Canvas();
        S->Brush()->SetColor(FF->Color);
        S->FillRect(TRect(0, 0, Scratch.Width(), Scratch.Height()));
        Draw(S, FixedHeight);
        BitBlt(Canvas->Handle(), Dest.Left, Dest.Top, Dest.Right - Dest.Left, Dest.Bottom - Dest.Top, S->Handle(), 0,
               FixedHeight, SRCCOPY);
    };
    const TRect UsedRect(Client.Left, Client.Top, Used, Client.Bottom);
    switch (FF->FooterStyle) {
    case fsFixedLastRow: {
        if (RowCount() < 1) break;
        struct TShowLastRow {
            bool& Flag;
            bool Was;
            ~TShowLastRow() { Flag = Was; }
        } Restore{FHideLastRow, FHideLastRow};
        FHideLastRow = false;
        const int r = RowCount() - 1;
        const bool Raised = RaisedLook(Look());
        const bool HorzLines = Options().Contains(goFixedHorzLine), VertLines = Options().Contains(goFixedVertLine);
        ThroughScratch(UsedRect, [&](TCanvas* S, int Top) {
            const int H = Client.Bottom - Client.Top;
            // Every column's colours first, then the cells, so that a merged cell is not covered
            // by the colours of the columns it spans.
            std::vector<TRect> Rects;
            for (const auto& [c, X] : Columns) {
                TRect R(X, Top, X + ColWidths(c), Top + H);
                const int SpanX = IsBaseCell(c, r) ? CellSpan(c, r).X : 0;
                if (SpanX > 0) {
                    // A merged cell reaches one pixel into the column after its area.
                    int Right = X;
                    for (int k = c; k <= c + SpanX && k < ColCount(); ++k) Right += ColWidths(k) + GridLineWidth();
                    R.Right = Right + 1;
                    if (Raised && HorzLines) {
                        ++R.Left;
                        ++R.Right;
                    }
                }
                Rects.push_back(R);
                if (c < FixedCols()) continue;
                // The application's colour, then the cell's own.
                if (OnGetCellColor) {
                    S->Brush()->SetColor(clNone);
                    OnGetCellColor(this, r, c, TGridDrawState{gdFixed}, S->Brush(), S->Font());
                    if (S->Brush()->Color() != clNone) S->FillRect(R);
                }
                if (const TCellProperties* P = PropertiesAt(c, r); P && P->BrushColor() != clNone) {
                    S->Brush()->SetColor(P->BrushColor());
                    S->FillRect(R);
                }
            }
            for (size_t i = 0; i < Columns.size(); ++i) {
                const int c = Columns[i].first;
                if (!IsBaseCell(c, r)) continue;
                if (OnFooterPaint) OnFooterPaint(Sender, c, S, Rects[i]);
                else DrawCellBody(S, c, r, CellBodyRect(Rects[i], true), TGridDrawState{gdFixed});
            }
            // The separators of the fixed lines go over the cells; none inside a merged cell.
            for (const auto& [c, X] : Columns) {
                const int Right = X + ColWidths(c);
                const bool Inside = BaseCell(c, r).X + CellSpan(c, r).X > c;
                if (VertLines && !Inside) {
                    S->Pen()->SetColor(clGray);
                    S->MoveTo(Right, Top);
                    S->LineTo(Right, Top + H);
                }
                if (HorzLines) {
                    S->Pen()->SetColor(GridLineColor());
                    S->MoveTo(X, Top);
                    S->LineTo(Right + 1, Top);
                }
                if (Raised && !Flat()) {
                    const int Y = Top + (HorzLines ? 1 : 0);
                    S->Pen()->SetColor(clWhite);
                    S->MoveTo(X, Y);
                    S->LineTo(Right, Y);
                }
            }
        });
        break;
    }
    case fsColumnPreview:
    case fsCustomPreview: {
        // A raised box over the used width.
        Canvas->Brush()->SetColor(FF->Color);
        Canvas->FillRect(UsedRect);
        Canvas->Pen()->SetColor(clWhite);
        Canvas->MoveTo(UsedRect.Left, UsedRect.Bottom - 1);
        Canvas->LineTo(UsedRect.Left, UsedRect.Top);
        Canvas->LineTo(UsedRect.Right - 1, UsedRect.Top);
        Canvas->Pen()->SetColor(clGray);
        Canvas->LineTo(UsedRect.Right - 1, UsedRect.Bottom - 1);
        Canvas->LineTo(UsedRect.Left, UsedRect.Bottom - 1);
        const TRect Inner(UsedRect.Left + 1, UsedRect.Top + 1, UsedRect.Right - 1, UsedRect.Bottom - 1);
        const int r = Row();
        if (FF->FooterStyle == fsColumnPreview) {
            const int c = FF->Column;
            if (c < 0 || c >= AllColCount() || r < 0 || r >= RowCount()) break;
            if (OnFooterPaint) {
                OnFooterPaint(Sender, c, Canvas, Inner);
                break;
            }
            const TColor Sel = SelectionTextColor;
            SelectionTextColor = clNone;
            ThroughScratch(Inner, [&](TCanvas* S, int Top) {
                DrawCellBody(S, c, r, TRect(0, Top, Inner.Right - Inner.Left, Top + Inner.Bottom - Inner.Top),
                             TGridDrawState{gdFixed});
            });
            SelectionTextColor = Sel;
            break;
        }
        String Text = FF->CustomTemplate;
        if (!ComponentState().Contains(csDesigning))
            Text = ExpandFooterTemplate(Text, [&](int c) {
                return c < AllColCount() && r >= 0 && r < RowCount() ? Cells(c, r) : String();
            });
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->Font()->Assign(Font());
        String HitHref, PlainText, FocusHref, HitTitle, ControlID, ControlValue, ControlType;
        int W = 0, H = 0, Anchors = 0, AnchorIndex = 0;
        TRect AnchorRect, ControlRect;
        DrawMarkup(Canvas, Text, TRect(Inner.Left + 2, Inner.Top + 2, Inner.Right, Inner.Bottom), nullptr, -1, -1, -1,
                   -1, 1, false, false, false, false, true, false, false, false, 1.0, URLColor, clNone, clNone, clGray,
                   HitHref, PlainText, FocusHref, HitTitle, W, H, Anchors, AnchorIndex, AnchorRect, ControlRect,
                   ControlID, ControlValue, ControlType, ImageCache(), PictureContainer, Handle(), bdLeftToRight);
        Canvas->Brush()->SetStyle(bsSolid);
        break;
    }
    case fsCustomPaint: break;
    }
    if (FF->BorderColor != clNone) {
        Canvas->Pen()->SetColor(FF->BorderColor);
        Canvas->MoveTo(Client.Left, Client.Top);
        Canvas->LineTo(std::max(Used, Client.Left + 1), Client.Top);
    }
}
