// The selection with its repaints, the selection listener, change notifiers and the snapshot
// of a cell range as a translucent form.
#include "grid/core/KivGrid.h"
#include "host/vcl/ExtCtrlsImage.h"
#include "host/vcl/Forms.h"

void TKivStringGrid::SetSelection(const TGridRect& Value) {
    TBaseGrid::SetSelection(Value);
    if (FActiveCellShow) {
        InvalidateRow(0);
        InvalidateCol(0);
    }
    if (ActiveRowShow()) InvalidateRow(Value.Bottom);
}

void TKivStringGrid::RegisterSelListener(std::shared_ptr<ITKivStringGridSelect> AListener) {
    FSelListener = std::move(AListener);
}

void TKivStringGrid::UnRegisterSelListener(std::shared_ptr<ITKivStringGridSelect> AListener) {
    (void)AListener;
    FSelListener.reset();
}

void TKivStringGrid::RegisterNotifier(TGridChangeNotifier* ANotifier) {
    if (std::find(FNotifierList.begin(), FNotifierList.end(), ANotifier) == FNotifierList.end())
        FNotifierList.push_back(ANotifier);
}

void TKivStringGrid::UnRegisterNotifier(TGridChangeNotifier* ANotifier) {
    auto It = std::find(FNotifierList.begin(), FNotifierList.end(), ANotifier);
    if (It != FNotifierList.end()) FNotifierList.erase(It);
}

namespace {
// A form that never takes activation: the snapshot floats over the grid while dragging.
class TNoActiveForm : public TForm {
public:
    explicit TNoActiveForm(TComponent* AOwner) : TForm(AOwner) {}
protected:
    void CreateParams(TCreateParams& Params) override {
        TForm::CreateParams(Params);
        Params.ExStyle |= WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    }
};
}  // namespace

TForm* TKivStringGrid::SelectionToForm(TGridRect ARect) {
    // The whole grid drawn into a bitmap, cell by cell through the grid's own renderer.
    auto Full = std::make_unique<TBitmap>();
    Full->SetSize(std::max(1, ClientWidth()), std::max(1, ClientHeight()));
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) {
            const TRect R = TCustomGrid::CellRect(c, r);
            if (R.Right > R.Left && R.Bottom > R.Top) PaintCell(Full->Canvas(), c, r, R, TGridDrawState{});
        }
    TRect R1 = CellRect(ARect.Left, ARect.Top), R2 = CellRect(ARect.Right, ARect.Bottom);
    if (R2.Left < R1.Left) std::swap(R1, R2);
    if (R2.Bottom < R1.Bottom) {
        std::swap(R1.Top, R2.Top);
        std::swap(R1.Bottom, R2.Bottom);
    }
    const int W = std::max(1, R2.Right - R1.Left + 1), H = std::max(1, R2.Bottom - R1.Top + 1);
    auto* Part = new TBitmap;
    Part->SetSize(W, H);
    const TRect Src{R1.Left + 1, R1.Top + 1, R2.Right + 2, R2.Bottom + 2};
    Part->Canvas()->CopyRect(TRect{0, 0, Src.Right - Src.Left, Src.Bottom - Src.Top}, Full->Canvas(), Src);
    Full.reset();
    Part->Canvas()->Pen()->SetColor(GridFixedLineColor());
    if (ARect.Left == 0 && FixedCols() > 0 && Options().Contains(goFixedHorzLine)) {
        Part->Canvas()->MoveTo(0, 0);
        Part->Canvas()->LineTo(0, H);
    }
    if (ARect.Top == 0 && FixedRows() > 0 && Options().Contains(goFixedVertLine)) {
        Part->Canvas()->MoveTo(0, 0);
        Part->Canvas()->LineTo(W, 0);
    }
    auto* Form = new TNoActiveForm(this);
    Form->SetBorderStyle(bsNone);
    Form->SetClientWidth(W);
    Form->SetClientHeight(H);
    Form->SetFormStyle(fsStayOnTop);
    auto* Image = new TImage(Form);
    Image->SetParent(Form);
    Image->SetAlign(alClient);
    Image->Picture()->SetBitmap(Part);
    delete Part;
    Form->SetAlphaBlend(true);
    Form->SetAlphaBlendValue(192);
    return Form;
}
