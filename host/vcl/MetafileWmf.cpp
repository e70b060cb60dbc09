// Playing Windows metafiles (16-bit records). The metafile's window maps onto the destination
// rectangle; every read is bounded, so a damaged file draws what it can and stops.
#include "host/vcl/MetafileInternal.h"

namespace MetafileImpl {

namespace {

enum : uint16_t {
    META_EOF = 0x0000, META_SETBKCOLOR = 0x0201, META_SETBKMODE = 0x0102, META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104, META_SETPOLYFILLMODE = 0x0106, META_SETSTRETCHBLTMODE = 0x0107,
    META_SETTEXTCHAREXTRA = 0x0108, META_SETTEXTCOLOR = 0x0209, META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C, META_OFFSETWINDOWORG = 0x020F, META_SCALEWINDOWEXT = 0x0410, META_LINETO = 0x0213,
    META_MOVETO = 0x0214, META_EXCLUDECLIPRECT = 0x0415, META_INTERSECTCLIPRECT = 0x0416, META_ARC = 0x0817,
    META_ELLIPSE = 0x0418, META_FLOODFILL = 0x0419, META_PIE = 0x081A, META_RECTANGLE = 0x041B,
    META_ROUNDRECT = 0x061C, META_PATBLT = 0x061D, META_SAVEDC = 0x001E, META_SETPIXEL = 0x041F,
    META_OFFSETCLIPRGN = 0x0220, META_TEXTOUT = 0x0521, META_POLYGON = 0x0324, META_POLYLINE = 0x0325,
    META_RESTOREDC = 0x0127, META_SELECTOBJECT = 0x012D, META_SETTEXTALIGN = 0x012E, META_CHORD = 0x0830,
    META_EXTTEXTOUT = 0x0A32, META_POLYPOLYGON = 0x0538, META_DIBBITBLT = 0x0940, META_DIBSTRETCHBLT = 0x0B41,
    META_DIBCREATEPATTERNBRUSH = 0x0142, META_STRETCHDIB = 0x0F43, META_DELETEOBJECT = 0x01F0,
    META_CREATEPALETTE = 0x00F7, META_CREATEPATTERNBRUSH = 0x01F9, META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB, META_CREATEBRUSHINDIRECT = 0x02FC, META_CREATEREGION = 0x06FF,
    META_SETDIBTODEV = 0x0D33, META_EXTFLOODFILL = 0x0548
};

class TWmfPlayer {
public:
    TWmfPlayer(HDC DC, const TBytes& Data, size_t Start) : FDC(DC), FData(Data), FStart(Start) {}

    void Play(const TRect& Dest, const TRect& Window) {
        FDest = Dest;
        FObjects.assign(std::max<size_t>(FData.U16(FStart + 10), 1), nullptr);
        SetMapMode(FDC, MM_ANISOTROPIC);
        FWinOrg = Window.TopLeft();
        FWinExt = TSize(Window.Width() ? Window.Width() : 1, Window.Height() ? Window.Height() : 1);
        ApplyWindow();
        size_t Off = FStart + size_t(FData.U16(FStart + 2)) * 2;
        for (uint32_t Count = 0; Count < 10000000 && FData.Has(Off, 6); ++Count) {
            const uint32_t Words = FData.U32(Off);
            const uint16_t Fn = FData.U16(Off + 4);
            if (Words < 3 || !FData.Has(Off, size_t(Words) * 2)) break;
            if (Fn == META_EOF) break;
            R = FData.Sub(Off + 6, size_t(Words) * 2 - 6);
            Record(Fn);
            Off += size_t(Words) * 2;
        }
        for (HGDIOBJ O : FObjects)
            if (O && O != Placeholder()) DeleteObject(O);
    }

private:
    HDC FDC;
    TBytes FData;
    size_t FStart;
    TBytes R;   // the parameters of the record being played
    TRect FDest;
    TPoint FWinOrg;
    TSize FWinExt;
    std::vector<HGDIOBJ> FObjects;
    std::vector<std::pair<TPoint, TSize>> FWindowStack;

    static HGDIOBJ Placeholder() { return reinterpret_cast<HGDIOBJ>(uintptr_t(1)); }

    void ApplyWindow() {
        SetWindowOrgEx(FDC, FWinOrg.X, FWinOrg.Y, nullptr);
        SetWindowExtEx(FDC, FWinExt.cx, FWinExt.cy, nullptr);
        SetViewportOrgEx(FDC, FDest.Left, FDest.Top, nullptr);
        SetViewportExtEx(FDC, FDest.Width() ? FDest.Width() : 1, FDest.Height() ? FDest.Height() : 1, nullptr);
    }

    int16_t P(size_t I) const { return R.I16(I * 2); }
    uint16_t W(size_t I) const { return R.U16(I * 2); }
    COLORREF Color(size_t I) const { return (COLORREF(W(I)) | (COLORREF(W(I + 1)) << 16)) & 0xFFFFFF; }

    void Add(HGDIOBJ O) {
        // A new object takes the lowest free slot.
        for (HGDIOBJ& Slot : FObjects)
            if (!Slot) {
                Slot = O ? O : Placeholder();
                return;
            }
        if (FObjects.size() < 0x10000) FObjects.push_back(O ? O : Placeholder());
        else if (O) DeleteObject(O);
    }

    std::vector<POINT> Points(size_t At, size_t Count) const {
        std::vector<POINT> Out;
        if (!R.Has(At * 2, Count * 4)) return Out;
        for (size_t I = 0; I < Count; ++I) Out.push_back(POINT(P(At + I * 2), P(At + I * 2 + 1)));
        return Out;
    }

    // A packed DIB starting at parameter word At.
    bool Dib(size_t At, const BITMAPINFO*& Info, const void*& Bits) const {
        const TBytes D = R.Sub(At * 2, R.N > At * 2 ? R.N - At * 2 : 0);
        if (D.N < 12) return false;
        const uint32_t HSize = D.U32(0);
        if (HSize != 12 && HSize < 40) return false;
        const int BitCount = HSize == 12 ? D.U16(10) : D.U16(14);
        const uint32_t Used = HSize == 12 ? 0 : D.U32(32);
        size_t Table = BitCount <= 8 ? (Used ? std::min<uint32_t>(Used, 1u << BitCount) : (1u << BitCount)) * (HSize == 12 ? 3 : 4) : 0;
        if (HSize == 40 && D.U32(16) == BI_BITFIELDS) Table = 12;
        if (!D.Has(0, HSize + Table) || !DibComplete(D, D.N - HSize - Table)) return false;
        Info = reinterpret_cast<const BITMAPINFO*>(D.P);
        Bits = D.P + HSize + Table;
        return true;
    }

    void Record(uint16_t Fn) {
        switch (Fn) {
        case META_SETWINDOWORG: FWinOrg = TPoint(P(1), P(0)); ApplyWindow(); break;
        case META_SETWINDOWEXT:
            if (P(0) && P(1)) FWinExt = TSize(P(1), P(0));
            ApplyWindow();
            break;
        case META_OFFSETWINDOWORG: FWinOrg.X += P(1); FWinOrg.Y += P(0); ApplyWindow(); break;
        case META_SCALEWINDOWEXT:
            if (P(0) && P(2)) FWinExt = TSize(FWinExt.cx * P(3) / P(2), FWinExt.cy * P(1) / P(0));
            if (!FWinExt.cx) FWinExt.cx = 1;
            if (!FWinExt.cy) FWinExt.cy = 1;
            ApplyWindow();
            break;
        case META_SETMAPMODE: break;   // the window always maps onto the destination
        case META_SETBKCOLOR: SetBkColor(FDC, Color(0)); break;
        case META_SETBKMODE: SetBkMode(FDC, W(0)); break;
        case META_SETROP2: SetROP2(FDC, W(0)); break;
        case META_SETPOLYFILLMODE: SetPolyFillMode(FDC, W(0)); break;
        case META_SETSTRETCHBLTMODE: SetStretchBltMode(FDC, W(0)); break;
        case META_SETTEXTCHAREXTRA: SetTextCharacterExtra(FDC, P(0)); break;
        case META_SETTEXTCOLOR: SetTextColor(FDC, Color(0)); break;
        case META_SETTEXTALIGN: SetTextAlign(FDC, W(0)); break;
        case META_MOVETO: MoveToEx(FDC, P(1), P(0), nullptr); break;
        case META_LINETO: LineTo(FDC, P(1), P(0)); break;
        case META_RECTANGLE: Rectangle(FDC, P(3), P(2), P(1), P(0)); break;
        case META_ELLIPSE: Ellipse(FDC, P(3), P(2), P(1), P(0)); break;
        case META_ROUNDRECT: RoundRect(FDC, P(5), P(4), P(3), P(2), P(1), P(0)); break;
        case META_ARC: Arc(FDC, P(7), P(6), P(5), P(4), P(3), P(2), P(1), P(0)); break;
        case META_PIE: Pie(FDC, P(7), P(6), P(5), P(4), P(3), P(2), P(1), P(0)); break;
        case META_CHORD: Chord(FDC, P(7), P(6), P(5), P(4), P(3), P(2), P(1), P(0)); break;
        case META_SETPIXEL: SetPixelV(FDC, P(3), P(2), Color(0)); break;
        case META_FLOODFILL: FloodFill(FDC, P(3), P(2), Color(0)); break;
        case META_EXTFLOODFILL: ExtFloodFill(FDC, P(4), P(3), Color(1), W(0)); break;
        case META_PATBLT: PatBlt(FDC, P(5), P(4), P(3), P(2), DWORD(W(0)) | (DWORD(W(1)) << 16)); break;
        case META_INTERSECTCLIPRECT: IntersectClipRect(FDC, P(3), P(2), P(1), P(0)); break;
        case META_EXCLUDECLIPRECT: ExcludeClipRect(FDC, P(3), P(2), P(1), P(0)); break;
        case META_OFFSETCLIPRGN: OffsetClipRgn(FDC, P(1), P(0)); break;
        case META_SAVEDC:
            FWindowStack.push_back({FWinOrg, FWinExt});
            SaveDC(FDC);
            break;
        case META_RESTOREDC: {
            const int Rel = P(0);
            if (Rel >= 0 || -Rel > int(FWindowStack.size())) break;
            FWinOrg = FWindowStack[FWindowStack.size() + size_t(Rel)].first;
            FWinExt = FWindowStack[FWindowStack.size() + size_t(Rel)].second;
            FWindowStack.resize(FWindowStack.size() + size_t(Rel));
            RestoreDC(FDC, Rel);
            break;
        }
        case META_POLYGON:
        case META_POLYLINE: {
            const std::vector<POINT> Pts = Points(1, W(0));
            if (Pts.size() < 2) break;
            if (Fn == META_POLYGON) Polygon(FDC, Pts.data(), int(Pts.size()));
            else Polyline(FDC, Pts.data(), int(Pts.size()));
            break;
        }
        case META_POLYPOLYGON: {
            const size_t N = W(0);
            std::vector<INT> Counts;
            size_t Total = 0;
            for (size_t I = 0; I < N; ++I) {
                Counts.push_back(W(1 + I));
                Total += W(1 + I);
            }
            const std::vector<POINT> Pts = Points(1 + N, Total);
            if (!Pts.empty() && Pts.size() == Total) PolyPolygon(FDC, Pts.data(), Counts.data(), int(N));
            break;
        }
        case META_TEXTOUT: {
            const size_t N = W(0), Words = (N + 1) / 2;
            if (!R.Has(2, N) || !R.Has((1 + Words) * 2, 4)) break;
            const String S = AnsiToString(R.P + 2, N);
            TextOut(FDC, P(2 + Words), P(1 + Words), S.c_str(), int(S.size()));
            break;
        }
        case META_EXTTEXTOUT: {
            const int Y = P(0), X = P(1);
            const size_t N = W(2);
            const UINT Options = W(3);
            size_t At = 8;   // bytes
            RECT Rc;
            const bool HasRect = Options & (ETO_OPAQUE | ETO_CLIPPED);
            if (HasRect) {
                Rc = RECT(P(4), P(5), P(6), P(7));
                At = 16;
            }
            if (!R.Has(At, N)) break;
            const String S = AnsiToString(R.P + At, N);
            const size_t DxAt = At + N + (N & 1);
            std::vector<int> Dx;
            if (R.Has(DxAt, N * 2))
                for (size_t I = 0; I < N; ++I) Dx.push_back(R.I16(DxAt + I * 2));
            ExtTextOut(FDC, X, Y, Options & (ETO_OPAQUE | ETO_CLIPPED), HasRect ? &Rc : nullptr, S.c_str(), UINT(S.size()),
                       Dx.size() == N && N ? Dx.data() : nullptr);
            break;
        }
        case META_SELECTOBJECT: {
            const size_t I = W(0);
            if (I < FObjects.size() && FObjects[I] && FObjects[I] != Placeholder()) SelectObject(FDC, FObjects[I]);
            break;
        }
        case META_DELETEOBJECT: {
            const size_t I = W(0);
            if (I < FObjects.size() && FObjects[I]) {
                if (FObjects[I] != Placeholder()) DeleteObject(FObjects[I]);
                FObjects[I] = nullptr;
            }
            break;
        }
        case META_CREATEPENINDIRECT: Add(CreatePen(W(0), P(1), Color(3))); break;
        case META_CREATEBRUSHINDIRECT: {
            LOGBRUSH B;
            B.lbStyle = W(0);
            B.lbColor = Color(1);
            B.lbHatch = W(3);
            if (B.lbStyle != BS_SOLID && B.lbStyle != BS_NULL && B.lbStyle != BS_HATCHED) B.lbStyle = BS_SOLID;
            Add(CreateBrushIndirect(&B));
            break;
        }
        case META_DIBCREATEPATTERNBRUSH: {
            const BITMAPINFO* Info;
            const void* Bits;
            if (Dib(2, Info, Bits)) Add(CreateDIBPatternBrushPt(R.P + 4, W(1) == DIB_PAL_COLORS ? DIB_PAL_COLORS : DIB_RGB_COLORS));
            else Add(CreateSolidBrush(0));
            break;
        }
        case META_CREATEFONTINDIRECT: {
            LOGFONT L;
            L.lfHeight = P(0);
            L.lfWidth = P(1);
            L.lfEscapement = P(2);
            L.lfOrientation = P(3);
            L.lfWeight = P(4);
            L.lfItalic = R.U8(10);
            L.lfUnderline = R.U8(11);
            L.lfStrikeOut = R.U8(12);
            L.lfCharSet = R.U8(13);
            L.lfQuality = R.U8(16);
            L.lfPitchAndFamily = R.U8(17);
            for (size_t I = 0; I < LF_FACESIZE - 1 && R.Has(18 + I, 1) && R.U8(18 + I); ++I) L.lfFaceName[I] = char16_t(R.U8(18 + I));
            Add(CreateFontIndirect(&L));
            break;
        }
        case META_CREATEPALETTE:
        case META_CREATEPATTERNBRUSH:
        case META_CREATEREGION: Add(nullptr); break;   // kept for the slot numbering; not drawn
        case META_DIBBITBLT: {
            // Without a bitmap the record is a pattern fill (it then has one word more).
            const DWORD Rop = DWORD(W(0)) | (DWORD(W(1)) << 16);
            if (R.N == 18) {
                PatBlt(FDC, P(8), P(7), P(6), P(5), Rop);
                break;
            }
            const BITMAPINFO* Info;
            const void* Bits;
            if (!Dib(8, Info, Bits)) break;
            const int H = std::abs(Info->bmiHeader.biSize == 12 ? int(reinterpret_cast<const BITMAPCOREHEADER*>(Info)->bcHeight)
                                                               : int(Info->bmiHeader.biHeight));
            const int SrcY = Info->bmiHeader.biHeight > 0 ? H - (P(2) + P(4)) : P(2);
            StretchDIBits(FDC, P(7), P(6), P(5), P(4), P(3), SrcY, P(5), P(4), Bits, Info, DIB_RGB_COLORS, Rop);
            break;
        }
        case META_DIBSTRETCHBLT: {
            const DWORD Rop = DWORD(W(0)) | (DWORD(W(1)) << 16);
            const BITMAPINFO* Info;
            const void* Bits;
            if (!Dib(10, Info, Bits)) break;
            const int H = std::abs(int(Info->bmiHeader.biHeight));
            const int SrcY = Info->bmiHeader.biHeight > 0 ? H - (P(4) + P(2)) : P(4);
            StretchDIBits(FDC, P(9), P(8), P(7), P(6), P(5), SrcY, P(3), P(2), Bits, Info, DIB_RGB_COLORS, Rop);
            break;
        }
        case META_STRETCHDIB: {
            const DWORD Rop = DWORD(W(0)) | (DWORD(W(1)) << 16);
            const BITMAPINFO* Info;
            const void* Bits;
            if (!Dib(11, Info, Bits)) break;
            StretchDIBits(FDC, P(10), P(9), P(8), P(7), P(6), P(5), P(4), P(3), Bits, Info, W(2), Rop);
            break;
        }
        case META_SETDIBTODEV: {
            const BITMAPINFO* Info;
            const void* Bits;
            if (!Dib(9, Info, Bits)) break;
            StretchDIBits(FDC, P(8), P(7), P(6), P(5), P(4), P(3), P(6), P(5), Bits, Info, W(0), SRCCOPY);
            break;
        }
        default: break;
        }
    }
};

}  // namespace

void PlayWindows(HDC DC, const std::vector<uint8_t>& Data, const TRect& Dest, const TMetafileInfo& Info) {
    const TBytes B{Data.data(), Data.size()};
    const size_t Start = Info.Placeable ? 22 : 0;
    TRect Window = Info.Bounds;
    if (Window.IsEmpty() && Window.Width() == 0) Window = TRect(0, 0, std::max(1, Dest.Width()), std::max(1, Dest.Height()));
    TWmfPlayer Player(DC, B, Start);
    Player.Play(Dest, Window);
}

}  // namespace MetafileImpl
