// The host's controls beside the desktop toolkit's own widgets in the same style and font: how
// wide a text is at a point size, and where an edit's text sits inside its frame.
#include "host/platform/DesktopReference.h"
#include "host/platform/Platform.h"
#include "host/vcl/Forms.h"
#include "host/win/HostWindows.h"
#include "host/win/Surface.h"
#include "tests/host/vcl/StdCtrlsTestUtil.h"

using namespace VclTests;
using namespace TestSupport;
using namespace StdCtrlsTests;

namespace {

class DesktopLook : public VclTest {};

// The box of the dark pixels (text, not the light frame) of a picture given pixel by pixel.
template <typename TPixel>
TRect TextInk(int Width, int Height, TPixel Pixel) {
    TRect R(Width, Height, -1, -1);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const uint32_t C = Pixel(X, Y);
            if (((C >> 16) & 0xFF) + ((C >> 8) & 0xFF) + (C & 0xFF) >= 3 * 0x80) continue;
            R.Left = std::min(R.Left, X), R.Top = std::min(R.Top, Y);
            R.Right = std::max(R.Right, X + 1), R.Bottom = std::max(R.Bottom, Y + 1);
        }
    return R;
}

}  // namespace

TEST_F(DesktopLook, AnEditsTextSitsWhereTheDesktopsLineEditPutsIt) {
    TForm* Form = MakeForm(300, 160);
    Form->Show();
    const String Text = u"Hxg quick";
    struct TCase {
        int Size, Height;
    };
    for (TCase Case : {TCase{8, 21}, TCase{9, 22}, TCase{8, 30}, TCase{12, 28}}) {
        auto* Edit = Place<TEdit>(Form, 10, 10, 200, Case.Height);
        Edit->SetAutoSize(false);
        Edit->Font()->SetName(u"DejaVu Sans");
        Edit->Font()->SetSize(Case.Size);
        Edit->SetHeight(Case.Height);
        Edit->SetText(Text);
        PumpUntilIdle();
        RECT W;
        GetWindowRect(Edit->Handle(), &W);
        RECT F;
        GetWindowRect(Form->Handle(), &F);
        const TSurface* Buffer = WinHost::WindowBackBuffer(Form->Handle());
        const TRect Host = TextInk(Edit->Width(), Edit->Height(), [&](int X, int Y) {
            return Buffer->Pixel(W.Left - F.Left + X, W.Top - F.Top + Y) & 0xFFFFFF;
        });

        const Platform::TDesktopPicture Shot =
            Platform::DesktopLineEditPicture(Edit->Font()->Name(), Edit->Font()->Size(), Text, Edit->Width(), Edit->Height());
        ASSERT_EQ(Shot.Width, Edit->Width());
        const TRect Desktop = TextInk(Shot.Width, Shot.Height, [&](int X, int Y) { return Shot.Pixel(X, Y); });

        ASSERT_GT(Host.Right, Host.Left) << "no text in the host's edit";
        ASSERT_GT(Desktop.Right, Desktop.Left) << "no text in the desktop's line edit";
        EXPECT_NEAR(Host.Left, Desktop.Left, 1) << Case.Size << " pt, " << Case.Height << " px high";
        EXPECT_NEAR(Host.Top, Desktop.Top, 1) << Case.Size << " pt, " << Case.Height << " px high";
        EXPECT_NEAR(Host.Bottom, Desktop.Bottom, 1) << Case.Size << " pt, " << Case.Height << " px high";
        delete Edit;
    }
}

TEST_F(DesktopLook, APointSizeGivesTheDesktopFontsTextWidth) {
    Platform::EnsureApplication();
    TFont Plain;
    EXPECT_EQ(Plain.PixelsPerInch(), Screen->PixelsPerInch());   // points of the screen
    EXPECT_EQ(Plain.Size(), 8);
    const String Family = Platform::DesktopFontFamily();
    const String Sample = u"The quick brown fox jumps over the lazy dog; 0123456789 (Sample)";
    TBitmap Bitmap(10, 10);
    TCanvas* C = Bitmap.Canvas();
    C->Font()->SetName(Family);
    for (int Size : {7, 8, 9, 10, 11, 12, 14, 18, 24}) {
        C->Font()->SetSize(Size);
        EXPECT_NEAR(C->TextWidth(Sample), Platform::DesktopTextWidth(Family, Size, Sample), 1) << Size << " pt";
        EXPECT_EQ(C->TextHeight(Sample), Platform::DesktopTextHeight(Family, Size)) << Size << " pt";
    }
}
