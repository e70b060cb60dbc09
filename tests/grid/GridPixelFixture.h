#pragma once
// A shown grid on the offscreen platform and the pixels it paints, for the painting tests.
#include <cmath>
#include <functional>
#include "host/vcl/Forms.h"
#include "host/win/HostWindows.h"
#include "tests/grid/GridTestUtil.h"

namespace GridTests {

inline uint32_t Rgb(TColor C) {
    const uint32_t V = uint32_t(ColorToRGB(C));
    return ((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF);
}
inline int Red(uint32_t P) { return int(P >> 16) & 0xFF; }
inline int Green(uint32_t P) { return int(P >> 8) & 0xFF; }
inline int Blue(uint32_t P) { return int(P) & 0xFF; }
inline bool Near(uint32_t P, uint32_t Q, int Tol = 8) {
    return std::abs(Red(P) - Red(Q)) <= Tol && std::abs(Green(P) - Green(Q)) <= Tol && std::abs(Blue(P) - Blue(Q)) <= Tol;
}
inline bool Dark(uint32_t P) { return Red(P) + Green(P) + Blue(P) < 3 * 110; }

class GridPixels : public GridTest {
protected:
    TForm* Form = nullptr;
    TTestGrid* Grid = nullptr;

    void SetUp() override {
        GridTest::SetUp();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 460, 300);
        Grid = new TTestGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 440, 260);
        Grid->SetColCount(4);
        Grid->SetRowCount(6);
        Grid->SetDefaultColWidth(100);
        Grid->SetDefaultRowHeight(30);
        Grid->SetLook(glStandard);
        Form->Show();
        TestSupport::PumpUntilIdle();
    }
    void TearDown() override {
        delete Form;
        GridTest::TearDown();
    }
    void Repaint() {
        Grid->Invalidate();
        TestSupport::PumpUntilIdle();
    }
    uint32_t At(int X, int Y) { return ShownPixel(Form, Grid, X, Y); }
    // Pixels of the cell (inside its lines) for which Test holds.
    int Count(int c, int r, const std::function<bool(uint32_t)>& Test) {
        const TRect R = Grid->CellRect(c, r);
        int N = 0;
        for (int y = R.Top; y < R.Bottom - 1; ++y)
            for (int x = R.Left; x < R.Right - 1; ++x)
                if (Test(At(x, y))) ++N;
        return N;
    }
    // The box round the pixels of the cell for which Test holds; empty when none.
    TRect Box(int c, int r, const std::function<bool(uint32_t)>& Test) {
        const TRect R = Grid->CellRect(c, r);
        TRect B(10000, 10000, -1, -1);
        for (int y = R.Top; y < R.Bottom - 1; ++y)
            for (int x = R.Left; x < R.Right - 1; ++x)
                if (Test(At(x, y))) {
                    B.Left = std::min(B.Left, x - R.Left);
                    B.Top = std::min(B.Top, y - R.Top);
                    B.Right = std::max(B.Right, x - R.Left + 1);
                    B.Bottom = std::max(B.Bottom, y - R.Top + 1);
                }
        return B.Right < 0 ? TRect() : B;
    }
    static std::function<bool(uint32_t)> Is(TColor C, int Tol = 8) {
        const uint32_t Want = Rgb(C);
        return [Want, Tol](uint32_t P) { return Near(P, Want, Tol); };
    }
};

}  // namespace GridTests
