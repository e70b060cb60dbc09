#pragma once
// A print preview on screen: a control that shows one page of a grid's printout, drawn by the
// grid's page engine onto a white sheet of the paper's proportions, with page stepping.
#include <memory>
#include "host/vcl/Controls.h"
#include "host/vcl/Graphics.h"

class TKivStringGrid;

class TKivGridPreview : public TCustomControl {
public:
    explicit TKivGridPreview(TComponent* AOwner);
    ~TKivGridPreview() override;

    TKivStringGrid* Grid() const { return FGrid; }
    void SetGrid(TKivStringGrid* Value);
    // The page shown, from 1; kept within the page count once it is known.
    int Page() const { return FPage; }
    void SetPage(int Value);
    void NextPage() { SetPage(FPage + 1); }
    void PrevPage() { SetPage(FPage - 1); }
    // The pages of the last drawing (0 before the first).
    int PageCount() const { return FPageCount; }
    // The paper in 0.1 mm (A4 portrait unless set); the grid's print orientation turns it.
    int PaperWidth = 2100;
    int PaperHeight = 2970;
    TColor BackColor = TColor(0x808080);
    // The sheet's rectangle in the control for its present size.
    TRect PageRect();
    // Draws the sheet and the page onto a canvas of the control's size.
    void DrawPreview(TCanvas* ACanvas);
    // The shown page alone, drawn on a white sheet of the paper's size at screen resolution.
    std::unique_ptr<TBitmap> RenderPage();

protected:
    void Paint() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TKivStringGrid* FGrid = nullptr;
    int FPage = 1;
    int FPageCount = 0;
};
