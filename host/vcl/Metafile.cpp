// TMetafile: Windows and enhanced metafiles kept as bytes, their headers, and drawing.
#include <algorithm>
#include <limits>
#include "host/vcl/GraphicsInternal.h"
#include "host/vcl/MetafileInternal.h"

using namespace MetafileImpl;

namespace MetafileImpl {

namespace {

int MulDivRound(int A, int B, int C) { return C ? int((int64_t(A) * B + (C > 0 ? C / 2 : -C / 2)) / C) : 0; }

// The extent from one edge of a frame to the other; frames from damaged files may span more than
// an int holds.
int Span(int32_t From, int32_t To) {
    return int(std::clamp<int64_t>(int64_t(To) - From, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The window a Windows metafile without the placeable header sets up for itself.
bool ScanWindow(const TBytes& B, size_t Start, TRect& Window) {
    size_t Off = Start;
    bool HaveExt = false;
    int OX = 0, OY = 0;
    for (int Guard = 0; Guard < 1000000 && B.Has(Off, 6); ++Guard) {
        const uint32_t Words = B.U32(Off);
        const uint16_t Fn = B.U16(Off + 4);
        if (Words < 3 || !B.Has(Off, size_t(Words) * 2)) break;
        if (Fn == 0x020B) { OY = B.I16(Off + 6); OX = B.I16(Off + 8); }
        if (Fn == 0x020C) {
            Window = TRect(OX, OY, OX + B.I16(Off + 8), OY + B.I16(Off + 6));
            HaveExt = true;
        }
        if (Fn == 0) break;
        Off += size_t(Words) * 2;
    }
    return HaveExt;
}

}  // namespace

bool ParseMetafile(const std::vector<uint8_t>& Data, TMetafileInfo& Info) {
    const TBytes B{Data.data(), Data.size()};
    Info = TMetafileInfo();
    if (B.U32(0) == 1 && B.U32(40) == kEmfSignature) {
        const uint32_t HeaderSize = B.U32(4);
        if (HeaderSize < 88 || !B.Has(0, HeaderSize)) return false;
        Info.Enhanced = true;
        Info.MMWidth = Span(B.I32(24), B.I32(32));
        Info.MMHeight = Span(B.I32(28), B.I32(36));
        const uint32_t NDesc = B.U32(60), OffDesc = B.U32(64);
        if (NDesc && OffDesc >= 88 && B.Has(OffDesc, size_t(NDesc) * 2) && NDesc < 0x10000) {
            String Text;
            for (uint32_t I = 0; I < NDesc; ++I) Text += char16_t(B.U16(OffDesc + I * 2));
            const size_t Zero = Text.find(u'\0');
            Info.CreatedBy = Text.substr(0, Zero);
            if (Zero != String::npos) {
                const String Rest = Text.substr(Zero + 1);
                Info.Description = Rest.substr(0, Rest.find(u'\0'));
            }
        }
        return true;
    }
    size_t Header = 0;
    if (B.U32(0) == kPlaceableKey) {
        Info.Placeable = true;
        Info.Bounds = TRect(B.I16(6), B.I16(8), B.I16(10), B.I16(12));
        Info.Inch = B.U16(14);
        Header = 22;
    }
    const uint16_t Type = B.U16(Header), HSize = B.U16(Header + 2);
    if ((Type != 1 && Type != 2) || HSize != 9 || !B.Has(Header, 18)) return false;
    if (!Info.Placeable) {
        // Without the placeable header the units are taken as screen pixels.
        Info.Inch = 96;
        if (!ScanWindow(B, 18, Info.Bounds)) Info.Bounds = TRect();
    }
    if (Info.Inch <= 0) Info.Inch = 1440;
    Info.MMWidth = MulDivRound(std::abs(Info.Bounds.Width()), 2540, Info.Inch);
    Info.MMHeight = MulDivRound(std::abs(Info.Bounds.Height()), 2540, Info.Inch);
    return true;
}

bool DibComplete(const TBytes& Bmi, size_t BitsSize) {
    const uint32_t Size = Bmi.U32(0);
    int W, H, Bits;
    uint32_t Compression = BI_RGB, Used = 0;
    if (Size == 12) {
        W = Bmi.U16(4);
        H = Bmi.U16(6);
        Bits = Bmi.U16(10);
    } else if (Size >= 40 && Bmi.Has(0, 40)) {
        W = Bmi.I32(4);
        H = std::abs(Bmi.I32(8));
        Bits = Bmi.U16(14);
        Compression = Bmi.U32(16);
        Used = Bmi.U32(32);
    } else {
        return false;
    }
    if (W <= 0 || H <= 0 || W > 0x8000 || H > 0x8000) return false;
    if (Bits != 1 && Bits != 4 && Bits != 8 && Bits != 16 && Bits != 24 && Bits != 32) return false;
    if (Compression != BI_RGB && Compression != BI_BITFIELDS) return false;
    size_t Table = Bits <= 8 ? (Used ? std::min<uint32_t>(Used, 1u << Bits) : (1u << Bits)) * (Size == 12 ? 3 : 4) : 0;
    if (Compression == BI_BITFIELDS && Size == 40) Table = 12;
    if (!Bmi.Has(0, Size + Table)) return false;
    const size_t Stride = size_t(((W * Bits + 31) / 32) * 4);
    return Stride * size_t(H) <= BitsSize;
}

String AnsiToString(const uint8_t* Text, size_t Count) {
    static const char16_t Cp1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                        0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    String S;
    for (size_t I = 0; I < Count; ++I) {
        const uint8_t C = Text[I];
        S += C >= 0x80 && C < 0xA0 ? Cp1252[C - 0x80] : char16_t(C);
    }
    return S;
}

}  // namespace MetafileImpl

TMetafile::TMetafile() = default;

TMetafile::~TMetafile() = default;

void TMetafile::Clear() {
    FData.clear();
    FMMWidth = FMMHeight = 0;
    FInch = 0;
    FCreatedBy.clear();
    FDescription.clear();
    FEnhanced = true;
}

void TMetafile::Assign(TPersistent* Source) {
    if (!Source) {
        Clear();
        Changed(this);
        return;
    }
    if (auto* M = dynamic_cast<TMetafile*>(Source)) {
        if (M == this) return;
        FData = M->FData;
        FEnhanced = M->FEnhanced;
        FMMWidth = M->FMMWidth;
        FMMHeight = M->FMMHeight;
        FInch = M->FInch;
        FCreatedBy = M->FCreatedBy;
        FDescription = M->FDescription;
        Changed(this);
        return;
    }
    TGraphic::Assign(Source);
}

void TMetafile::LoadFromStream(TStream& Stream) {
    std::vector<uint8_t> Data = GraphicsImpl::ReadRest(Stream);
    TMetafileInfo Info;
    if (!ParseMetafile(Data, Info)) throw EInvalidGraphic(u"Metafile is not valid");
    FData = std::move(Data);
    FEnhanced = Info.Enhanced;
    FMMWidth = Info.MMWidth;
    FMMHeight = Info.MMHeight;
    FInch = Info.Inch;
    FCreatedBy = Info.CreatedBy;
    FDescription = Info.Description;
    Changed(this);
}

void TMetafile::SaveToStream(TStream& Stream) {
    // The bytes go out as they came in, whichever kind they are.
    if (!FData.empty()) Stream.WriteBuffer(FData.data(), int64_t(FData.size()));
}

void TMetafile::ReadData(TStream& Stream) {
    uint32_t Size = 0;
    Stream.ReadBuffer(&Size, 4);
    TMemoryStream M;
    if (Size) M.CopyFrom(Stream, Size);
    M.SetPosition(0);
    if (Size) LoadFromStream(M);
    else Assign(nullptr);
}

void TMetafile::WriteData(TStream& Stream) {
    const uint32_t Size = uint32_t(FData.size());
    Stream.WriteBuffer(&Size, 4);
    if (Size) Stream.WriteBuffer(FData.data(), Size);
}

int TMetafile::GetWidth() const { return int((int64_t(FMMWidth) * 96 + 1270) / 2540); }

int TMetafile::GetHeight() const { return int((int64_t(FMMHeight) * 96 + 1270) / 2540); }

void TMetafile::SetWidthImpl(int Value) { SetMMWidth(int((int64_t(Value) * 2540 + 48) / 96)); }

void TMetafile::SetHeightImpl(int Value) { SetMMHeight(int((int64_t(Value) * 2540 + 48) / 96)); }

void TMetafile::SetMMWidth(int Value) {
    if (Value == FMMWidth) return;
    FMMWidth = Value;
    Changed(this);
}

void TMetafile::SetMMHeight(int Value) {
    if (Value == FMMHeight) return;
    FMMHeight = Value;
    Changed(this);
}

void TMetafile::Draw(TCanvas* ACanvas, const TRect& Rect) {
    if (FData.empty()) return;
    TMetafileInfo Info;
    if (!ParseMetafile(FData, Info)) return;
    HDC DC = ACanvas->Handle();
    const int Saved = SaveDC(DC);
    if (Info.Enhanced) PlayEnhanced(DC, FData, Rect);
    else PlayWindows(DC, FData, Rect, Info);
    RestoreDC(DC, Saved);
}
