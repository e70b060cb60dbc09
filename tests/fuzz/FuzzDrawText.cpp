// Text drawing with arbitrary text and flags, as cells, hints and captions from outside reach it:
// the first four bytes are the DT_ flags, the next ones choose the font (height, weight, italic,
// underline, escapement), the box and the tab length; the rest is the text as UTF-16. Each input is
// drawn with DrawTextEx (with room for DT_MODIFYSTRING) and with DrawText on a zero-ended copy.
#include <cstdint>
#include <vector>
#include "host/win/Windows.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/HostTest.h"

namespace {

constexpr int Width = 160, Height = 80;

HDC Surface() {
    static HDC DC = [] {
        HDC Screen = GetDC(nullptr);
        HDC Memory = CreateCompatibleDC(Screen);
        SelectObject(Memory, CreateCompatibleBitmap(Screen, Width, Height));
        ReleaseDC(nullptr, Screen);
        return Memory;
    }();
    return DC;
}

HFONT MakeFont(const uint8_t* Choice) {
    LOGFONT F;
    F.lfHeight = -int(Choice[0] % 64) + (Choice[0] & 0x80 ? 200 : 0);
    F.lfWeight = (Choice[1] % 10) * 100;
    F.lfItalic = Choice[1] & 0x10 ? 1 : 0;
    F.lfUnderline = Choice[1] & 0x20 ? 1 : 0;
    F.lfStrikeOut = Choice[1] & 0x40 ? 1 : 0;
    F.lfEscapement = (Choice[1] & 0x80) ? int(Choice[2]) * 15 : 0;
    F.lfOrientation = F.lfEscapement;
    const char16_t* Faces[] = {u"Tahoma", u"Courier New", u"Symbol", u""};
    const char16_t* Face = Faces[Choice[2] % 4];
    for (int I = 0; Face[I] && I < LF_FACESIZE - 1; ++I) F.lfFaceName[I] = Face[I];
    return CreateFontIndirect(&F);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TestSupport::EnsureHostApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 10 || Size > 8192) return 0;
    const UINT Flags = UINT(Data[0]) | UINT(Data[1]) << 8 | UINT(Data[2]) << 16 | UINT(Data[3]) << 24;
    HDC DC = Surface();
    HFONT Font = MakeFont(Data + 4);
    HGDIOBJ Old = SelectObject(DC, Font);
    const String Text = FuzzSupport::Utf16Of(Data + 10, Size - 10);
    RECT Box{int(Data[7] % 40) - 8, int(Data[8] % 30) - 4, int(Data[7] % 40) + Data[8] % 150,
             int(Data[8] % 30) + Data[9] % 80};
    std::vector<char16_t> Buffer(Text.begin(), Text.end());
    Buffer.resize(Text.size() + 5, u'\0');   // DT_MODIFYSTRING may add an ellipsis
    DRAWTEXTPARAMS Params;
    Params.iTabLength = Data[9] % 16;
    Params.iLeftMargin = Data[7] % 8;
    Params.iRightMargin = Data[8] % 8;
    RECT R = Box;
    DrawTextEx(DC, Buffer.data(), int(Text.size()), &R, Flags, &Params);
    R = Box;
    const String Copy = Text;
    DrawText(DC, Copy.c_str(), -1, &R, Flags & ~DT_MODIFYSTRING);
    SelectObject(DC, Old);
    DeleteObject(Font);
    return 0;
}
