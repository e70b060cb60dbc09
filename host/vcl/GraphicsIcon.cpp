// TIcon: .ico files (BMP and PNG images), the icon handle, drawing and saving.
#include <cstring>
#include "host/vcl/GraphicsInternal.h"
#include "host/vcl/PngImage.h"

using namespace GraphicsImpl;

namespace {

const char16_t* const kInvalidIcon = u"Icon image is not valid";

uint16_t U16(const uint8_t* P) { return uint16_t(P[0] | (P[1] << 8)); }
uint32_t U32(const uint8_t* P) { return uint32_t(P[0]) | (uint32_t(P[1]) << 8) | (uint32_t(P[2]) << 16) | (uint32_t(P[3]) << 24); }

struct TEntry {
    int Width = 0, Height = 0, Bits = 0;
    uint32_t Offset = 0, Size = 0;
};

// The directory of an .ico file; raises EInvalidGraphic for anything malformed.
std::vector<TEntry> ReadDirectory(const std::vector<uint8_t>& D) {
    if (D.size() < 6 || U16(D.data()) != 0 || (U16(D.data() + 2) != 1 && U16(D.data() + 2) != 2)) throw EInvalidGraphic(kInvalidIcon);
    const int Count = U16(D.data() + 4);
    if (Count == 0 || D.size() < 6 + size_t(Count) * 16) throw EInvalidGraphic(kInvalidIcon);
    std::vector<TEntry> Out;
    for (int I = 0; I < Count; ++I) {
        const uint8_t* E = D.data() + 6 + I * 16;
        TEntry T;
        T.Width = E[0] ? E[0] : 256;
        T.Height = E[1] ? E[1] : 256;
        T.Bits = U16(E + 6);
        T.Size = U32(E + 8);
        T.Offset = U32(E + 12);
        if (T.Offset > D.size() || T.Size > D.size() - T.Offset || T.Size < 8) throw EInvalidGraphic(kInvalidIcon);
        Out.push_back(T);
    }
    return Out;
}

// The image closest to 32 x 32, the deepest among equals.
size_t BestEntry(const std::vector<TEntry>& E) {
    size_t Best = 0;
    for (size_t I = 1; I < E.size(); ++I) {
        const int D = std::abs(E[I].Width - 32) + std::abs(E[I].Height - 32);
        const int BD = std::abs(E[Best].Width - 32) + std::abs(E[Best].Height - 32);
        if (D < BD || (D == BD && E[I].Bits > E[Best].Bits)) Best = I;
    }
    return Best;
}

// A 1-bit bitmap from bottom-up rows padded to 4 bytes (the icon's AND mask).
HBITMAP MaskFromRows(int W, int H, const uint8_t* Rows) {
    const int In = ((W + 31) / 32) * 4, Out = ((W + 15) / 16) * 2;
    std::vector<uint8_t> TopDown(size_t(Out) * H, 0);
    if (Rows)
        for (int Y = 0; Y < H; ++Y) std::memcpy(TopDown.data() + size_t(Y) * Out, Rows + size_t(H - 1 - Y) * In, size_t(Out));
    return CreateBitmap(W, H, 1, 1, TopDown.data());
}

// Makes the icon of one image (a DIB with its AND mask, or a PNG).
HICON IconFromImage(const uint8_t* P, size_t Size, int& W, int& H) {
    ICONINFO II;
    if (Size >= 8 && std::memcmp(P, "\x89PNG", 4) == 0) {
        std::vector<uint32_t> Px;
        if (!DecodePng(P, Size, W, H, Px)) throw EInvalidGraphic(kInvalidIcon);
        void* Bits = nullptr;
        HBITMAP Color = MakeDib(W, H, pf32bit, nullptr, &Bits);
        auto* Dst = static_cast<uint32_t*>(Bits);
        for (int Y = 0; Y < H; ++Y) std::memcpy(Dst + size_t(H - 1 - Y) * W, Px.data() + size_t(Y) * W, size_t(W) * 4);
        II.hbmColor = Color;
        II.hbmMask = MaskFromRows(W, H, nullptr);
        HICON I = CreateIconIndirect(&II);
        DeleteObject(II.hbmColor);
        DeleteObject(II.hbmMask);
        return I;
    }
    if (Size < 40) throw EInvalidGraphic(kInvalidIcon);
    const uint32_t HSize = U32(P);
    if (HSize < 40 || HSize > Size) throw EInvalidGraphic(kInvalidIcon);
    W = int32_t(U32(P + 4));
    H = int32_t(U32(P + 8)) / 2;
    const int Bits = U16(P + 14);
    const uint32_t Used = U32(P + 32);
    if (W <= 0 || H <= 0 || W > 1024 || H > 1024 || (Bits != 1 && Bits != 4 && Bits != 8 && Bits != 16 && Bits != 24 && Bits != 32))
        throw EInvalidGraphic(kInvalidIcon);
    const size_t Colors = Bits <= 8 ? (Used ? std::min<uint32_t>(Used, 1u << Bits) : (1u << Bits)) : 0;
    const size_t XorStride = size_t(((W * Bits + 31) / 32) * 4), AndStride = size_t(((W + 31) / 32) * 4);
    const size_t Need = HSize + Colors * 4 + XorStride * H;
    if (Need > Size) throw EInvalidGraphic(kInvalidIcon);
    const bool HasMask = Need + AndStride * H <= Size;
    TDibInfo Info;
    std::memcpy(&Info.Header, P, sizeof(BITMAPINFOHEADER));
    Info.Header.biSize = sizeof(BITMAPINFOHEADER);
    Info.Header.biHeight = H;
    Info.Header.biCompression = BI_RGB;
    Info.Header.biClrUsed = DWORD(Colors);
    std::memcpy(Info.Colors, P + HSize, Colors * 4);
    HBITMAP Color = MakeDib(W, H, pf32bit, nullptr, nullptr);
    SetDIBits(nullptr, Color, 0, UINT(H), P + HSize + Colors * 4, Info.Info(), DIB_RGB_COLORS);
    II.hbmColor = Color;
    II.hbmMask = MaskFromRows(W, H, HasMask ? P + Need : nullptr);
    HICON I = CreateIconIndirect(&II);
    DeleteObject(II.hbmColor);
    DeleteObject(II.hbmMask);
    return I;
}

void Put16(std::vector<uint8_t>& B, uint16_t V) { B.push_back(uint8_t(V)); B.push_back(uint8_t(V >> 8)); }
void Put32(std::vector<uint8_t>& B, uint32_t V) { for (int I = 0; I < 4; ++I) B.push_back(uint8_t(V >> (8 * I))); }

// An .ico file of one 32-bit image with its mask, from an icon handle.
std::vector<uint8_t> IcoFromHandle(HICON Icon) {
    ICONINFO II;
    if (!GetIconInfo(Icon, &II)) return {};
    BITMAP Bm;
    const bool HasColor = II.hbmColor != nullptr;
    GetObject(HasColor ? II.hbmColor : II.hbmMask, sizeof(Bm), &Bm);
    const int W = Bm.bmWidth, H = HasColor ? Bm.bmHeight : Bm.bmHeight / 2;
    std::vector<uint32_t> Px(size_t(W) * H);
    TDibInfo C;
    C.Header.biWidth = W;
    C.Header.biHeight = H;
    C.Header.biBitCount = 32;
    HDC Screen = CreateDC(u"DISPLAY", nullptr, nullptr, nullptr);
    if (HasColor) {
        GetDIBits(Screen, II.hbmColor, 0, UINT(H), Px.data(), C.Info(), DIB_RGB_COLORS);
    } else {
        // A monochrome icon: its lower half is the image.
        TDibInfo M;
        M.Header.biWidth = W;
        M.Header.biHeight = H * 2;
        M.Header.biBitCount = 32;
        std::vector<uint32_t> Both(size_t(W) * H * 2);
        GetDIBits(Screen, II.hbmMask, 0, UINT(H * 2), Both.data(), M.Info(), DIB_RGB_COLORS);
        std::memcpy(Px.data(), Both.data(), Px.size() * 4);   // bottom-up: the first rows are the lower half
    }
    const size_t AndStride = size_t(((W + 31) / 32) * 4);
    std::vector<uint8_t> And(AndStride * H, 0);
    TDibInfo M1;
    M1.Header.biWidth = W;
    M1.Header.biHeight = HasColor ? H : H * 2;
    M1.Header.biBitCount = 1;
    std::vector<uint8_t> MaskRows(AndStride * size_t(M1.Header.biHeight));
    GetDIBits(Screen, II.hbmMask, 0, UINT(M1.Header.biHeight), MaskRows.data(), M1.Info(), DIB_RGB_COLORS);
    std::memcpy(And.data(), MaskRows.data() + (HasColor ? 0 : AndStride * H), And.size());
    DeleteDC(Screen);
    DeleteObject(II.hbmColor);
    DeleteObject(II.hbmMask);
    std::vector<uint8_t> Out;
    Put16(Out, 0);
    Put16(Out, 1);
    Put16(Out, 1);
    const uint32_t ImageSize = uint32_t(40 + Px.size() * 4 + And.size());
    Out.push_back(uint8_t(W >= 256 ? 0 : W));
    Out.push_back(uint8_t(H >= 256 ? 0 : H));
    Out.push_back(0);
    Out.push_back(0);
    Put16(Out, 1);
    Put16(Out, 32);
    Put32(Out, ImageSize);
    Put32(Out, 22);
    BITMAPINFOHEADER Hd;
    Hd.biWidth = W;
    Hd.biHeight = H * 2;
    Hd.biBitCount = 32;
    Hd.biSizeImage = DWORD(Px.size() * 4 + And.size());
    const auto* HB = reinterpret_cast<const uint8_t*>(&Hd);
    Out.insert(Out.end(), HB, HB + sizeof(Hd));
    const auto* PB = reinterpret_cast<const uint8_t*>(Px.data());
    Out.insert(Out.end(), PB, PB + Px.size() * 4);
    Out.insert(Out.end(), And.begin(), And.end());
    return Out;
}

}  // namespace

TIcon::TIcon() = default;

TIcon::~TIcon() { Clear(); }

void TIcon::Clear() {
    if (FHandle) DestroyIcon(FHandle);
    FHandle = nullptr;
    FData.clear();
    FWidth = FHeight = 0;
}

void TIcon::MakeHandle() {
    if (FHandle || FData.empty()) return;
    const std::vector<TEntry> E = ReadDirectory(FData);
    const TEntry& T = E[BestEntry(E)];
    FHandle = IconFromImage(FData.data() + T.Offset, T.Size, FWidth, FHeight);
}

HICON TIcon::Handle() {
    MakeHandle();
    return FHandle;
}

void TIcon::SetHandle(HICON Value) {
    Clear();
    FHandle = Value;
    ICONINFO II;
    if (Value && GetIconInfo(Value, &II)) {
        BITMAP Bm;
        GetObject(II.hbmColor ? II.hbmColor : II.hbmMask, sizeof(Bm), &Bm);
        FWidth = Bm.bmWidth;
        FHeight = II.hbmColor ? Bm.bmHeight : Bm.bmHeight / 2;
        DeleteObject(II.hbmColor);
        DeleteObject(II.hbmMask);
    }
    Changed(this);
}

HICON TIcon::ReleaseHandle() {
    MakeHandle();
    HICON H = FHandle;
    FHandle = nullptr;
    FData.clear();
    FWidth = FHeight = 0;
    return H;
}

void TIcon::Assign(TPersistent* Source) {
    if (!Source) {
        Clear();
        Changed(this);
        return;
    }
    if (auto* I = dynamic_cast<TIcon*>(Source)) {
        if (I == this) return;
        Clear();
        FData = I->FData;
        FWidth = I->FWidth;
        FHeight = I->FHeight;
        if (FData.empty() && I->FHandle) {
            FHandle = CopyIcon(I->FHandle);
        }
        Changed(this);
        return;
    }
    TGraphic::Assign(Source);
}

bool TIcon::GetEmpty() const { return !FHandle && FData.empty(); }

int TIcon::GetWidth() const {
    if (!FData.empty() && FWidth == 0) const_cast<TIcon*>(this)->MakeHandle();
    return FWidth ? FWidth : FRequestedWidth;
}

int TIcon::GetHeight() const {
    if (!FData.empty() && FHeight == 0) const_cast<TIcon*>(this)->MakeHandle();
    return FHeight ? FHeight : FRequestedHeight;
}

void TIcon::SetWidthImpl(int Value) {
    if (!Empty()) throw EInvalidGraphicOperation(u"Cannot change the size of an icon");
    FRequestedWidth = Value;
}

void TIcon::SetHeightImpl(int Value) {
    if (!Empty()) throw EInvalidGraphicOperation(u"Cannot change the size of an icon");
    FRequestedHeight = Value;
}

void TIcon::SetSize(int AWidth, int AHeight) {
    SetWidthImpl(AWidth);
    SetHeightImpl(AHeight);
}

void TIcon::LoadFromStream(TStream& Stream) {
    std::vector<uint8_t> Data = ReadRest(Stream);
    const std::vector<TEntry> E = ReadDirectory(Data);
    int W = 0, H = 0;
    const TEntry& T = E[BestEntry(E)];
    HICON New = IconFromImage(Data.data() + T.Offset, T.Size, W, H);   // validates before anything changes
    Clear();
    FData = std::move(Data);
    FHandle = New;
    FWidth = W;
    FHeight = H;
    Changed(this);
}

void TIcon::SaveToStream(TStream& Stream) {
    if (!FData.empty()) {
        Stream.WriteBuffer(FData.data(), int64_t(FData.size()));
        return;
    }
    if (!FHandle) return;
    const std::vector<uint8_t> Ico = IcoFromHandle(FHandle);
    if (!Ico.empty()) Stream.WriteBuffer(Ico.data(), int64_t(Ico.size()));
}

void TIcon::ReadData(TStream& Stream) { LoadFromStream(Stream); }

void TIcon::WriteData(TStream& Stream) { SaveToStream(Stream); }

void TIcon::LoadFromResourceName(HINSTANCE, const String& ResName) {
    std::vector<uint8_t> Data;
    if (!FindGraphicsResource(ResName, u"ICON", Data)) throw EResNotFound(u"Resource %s not found", {ResName});
    TBytesStream S(std::move(Data));
    LoadFromStream(S);
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& Rect) {
    MakeHandle();
    if (!FHandle) return;
    DrawIconEx(ACanvas->Handle(), Rect.Left, Rect.Top, FHandle, Rect.Width(), Rect.Height(), 0, nullptr, DI_NORMAL);
}
