// Cursors: the standard shapes, cursors from bit planes and from .cur files, the current cursor.
#include "host/win/HostWindows.h"
#include "tests/host/win/WindowTestUtil.h"
#include "tests/support/TempFolder.h"

namespace {
class Cursors : public TestSupport::HostTest {};

void Put16(std::string& S, uint16_t V) { S += char(V & 0xFF); S += char(V >> 8); }
void Put32(std::string& S, uint32_t V) { Put16(S, uint16_t(V & 0xFFFF)); Put16(S, uint16_t(V >> 16)); }

// A 4x4 .cur file of 24-bit colour: the top row red, the rest blue, the bottom-right pixel masked.
std::string SmallCursorFile() {
    std::string Dib;
    Put32(Dib, 40); Put32(Dib, 4); Put32(Dib, 8); Put16(Dib, 1); Put16(Dib, 24);
    for (int I = 0; I < 6; ++I) Put32(Dib, 0);
    for (int Row = 3; Row >= 0; --Row)   // bottom-up
        for (int X = 0; X < 4; ++X) {
            if (Row == 0) Dib += std::string("\x00\x00\xFF", 3);   // B G R: red
            else Dib += std::string("\xFF\x00\x00", 3);            // blue
        }
    for (int Row = 3; Row >= 0; --Row) {
        Dib += char(Row == 3 ? 0x10 : 0x00);   // x = 3 of the bottom row
        Dib += std::string(3, '\0');
    }
    std::string F;
    Put16(F, 0); Put16(F, 2); Put16(F, 1);
    F += char(4); F += char(4); F += char(0); F += char(0);
    Put16(F, 1); Put16(F, 2);   // hot spot
    Put32(F, uint32_t(Dib.size())); Put32(F, 22);
    return F + Dib;
}
}  // namespace

TEST_F(Cursors, StandardShapesAreSharedHandles) {
    HCURSOR A = LoadCursorW(nullptr, IDC_IBEAM);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_IBEAM), A);
    EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), A);
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
    EXPECT_TRUE(DestroyCursor(A));   // shared: still there
    Platform::TCursorImage I;
    ASSERT_TRUE(WinHost::CursorImage(A, I));
    EXPECT_EQ(I.Shape, Platform::TCursorShape::IBeam);
    const HCURSOR Old = SetCursor(A);
    EXPECT_EQ(GetCursor(), A);
    SetCursor(Old);
}

TEST_F(Cursors, CursorsFromBitPlanesAndFiles) {
    // 16x2 planes: left half black, right half transparent, then white and inverted.
    const uint8_t And[] = {0x00, 0xFF, 0x00, 0xFF};
    const uint8_t Xor[] = {0x00, 0x00, 0xFF, 0xFF};
    HCURSOR C = CreateCursor(nullptr, 3, 1, 16, 2, And, Xor);
    Platform::TCursorImage I;
    ASSERT_TRUE(WinHost::CursorImage(C, I));
    EXPECT_EQ(I.HotX, 3);
    EXPECT_EQ(I.Pixels[0], 0xFF000000u);
    EXPECT_EQ(I.Pixels[8], 0u);
    EXPECT_EQ(I.Pixels[16], 0xFFFFFFFFu);
    EXPECT_TRUE(DestroyCursor(C));
    EXPECT_FALSE(WinHost::CursorImage(C, I));

    TestSupport::TTempFolder Temp;
    const auto File = Temp.WriteFile("small.cur", SmallCursorFile());
    HCURSOR F = LoadCursorFromFileW(Utf8ToString(File.string()).c_str());
    ASSERT_NE(F, nullptr);
    ASSERT_TRUE(WinHost::CursorImage(F, I));
    EXPECT_EQ(I.Width, 4);
    EXPECT_EQ(I.HotX, 1);
    EXPECT_EQ(I.HotY, 2);
    EXPECT_EQ(I.Pixels[0], 0xFFFF0000u);    // top row red
    EXPECT_EQ(I.Pixels[4], 0xFF0000FFu);    // then blue
    EXPECT_EQ(I.Pixels[15], 0xFF000000u);   // masked over a colour: inverting, shown black
    EXPECT_EQ(LoadCursorFromFileW(Utf8ToString(Temp.WriteFile("bad.cur", "not a cursor").string()).c_str()), nullptr);
    EXPECT_EQ(LoadCursorW(GetModuleHandleW(nullptr), u"NO_SUCH_CURSOR"), nullptr);
}
