#pragma once
// A grid for the grid's tests, with the protected parts they look at.
#include <memory>
#include "grid/core/KivGrid.h"
#include "host/win/HostWindows.h"
#include "tests/support/HostTest.h"

namespace GridTests {

// The colour a control shows at one of its client points, read from its form's back buffer.
inline uint32_t ShownPixel(TWinControl* Form, TControl* C, int X, int Y) {
    const TPoint S = C->ClientToScreen(TPoint(X, Y));
    RECT R;
    GetWindowRect(Form->Handle(), &R);
    return WinHost::WindowBackBuffer(Form->Handle())->Pixel(S.X - R.Left, S.Y - R.Top) & 0xFFFFFF;
}

class TTestGrid : public TKivStringGrid {
public:
    explicit TTestGrid(TComponent* AOwner = nullptr) : TKivStringGrid(AOwner) {}
    using TBaseGrid::KeyDown;
    using TKivStringGrid::KeyPress;
    using TBaseGrid::RenderCell;
    using TBaseGrid::FPaintID;
    int Bodies = 0;
    std::vector<std::pair<int, int>> BodyCells;

protected:
    void DrawCellBody(TCanvas* Canvas, int ACol, int ARow, TRect Rect, TGridDrawState State) override {
        ++Bodies;
        BodyCells.push_back({ACol, ARow});
        TKivStringGrid::DrawCellBody(Canvas, ACol, ARow, Rect, State);
    }
};

// Counts its destruction: the grid must never free the users' objects.
struct TCounted : TObject {
    explicit TCounted(int& Deleted) : FDeleted(Deleted) {}
    ~TCounted() override { ++FDeleted; }
    int& FDeleted;
};

class GridTest : public TestSupport::HostTest {
protected:
    std::unique_ptr<TTestGrid> G = std::make_unique<TTestGrid>();
    // Texts "c,r" in every cell of the grid.
    void FillCoords() {
        for (int r = 0; r < G->RowCount(); ++r)
            for (int c = 0; c < G->ColCount(); ++c) G->SetCells(c, r, Utf8ToString(std::to_string(c) + "," + std::to_string(r)));
    }
    std::string Text(int c, int r) { return StringToUtf8(G->Cells(c, r)); }
};

}  // namespace GridTests
