// Playing enhanced metafiles: the records drawings of office programs use (lines, polygons,
// rectangles, ellipses, arcs, text, bitmaps, pens, brushes, fonts, regions, clipping, paths, saved
// states and transforms). Every read is bounded, so a damaged file draws what it can and stops.
#include <cmath>
#include "host/vcl/MetafileInternal.h"

namespace MetafileImpl {

namespace {

enum : uint32_t {
    EMR_HEADER = 1, EMR_POLYBEZIER = 2, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_POLYBEZIERTO = 5, EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7, EMR_POLYPOLYGON = 8, EMR_SETWINDOWEXTEX = 9, EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11, EMR_SETVIEWPORTORGEX = 12, EMR_SETBRUSHORGEX = 13, EMR_EOF = 14, EMR_SETPIXELV = 15,
    EMR_SETMAPMODE = 17, EMR_SETBKMODE = 18, EMR_SETPOLYFILLMODE = 19, EMR_SETROP2 = 20, EMR_SETSTRETCHBLTMODE = 21,
    EMR_SETTEXTALIGN = 22, EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25, EMR_OFFSETCLIPRGN = 26, EMR_MOVETOEX = 27,
    EMR_EXCLUDECLIPRECT = 29, EMR_INTERSECTCLIPRECT = 30, EMR_SCALEVIEWPORTEXTEX = 31, EMR_SCALEWINDOWEXTEX = 32,
    EMR_SAVEDC = 33, EMR_RESTOREDC = 34, EMR_SETWORLDTRANSFORM = 35, EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39, EMR_DELETEOBJECT = 40, EMR_ANGLEARC = 41,
    EMR_ELLIPSE = 42, EMR_RECTANGLE = 43, EMR_ROUNDRECT = 44, EMR_ARC = 45, EMR_CHORD = 46, EMR_PIE = 47,
    EMR_EXTFLOODFILL = 53, EMR_LINETO = 54, EMR_ARCTO = 55, EMR_POLYDRAW = 56, EMR_SETARCDIRECTION = 57,
    EMR_BEGINPATH = 59, EMR_ENDPATH = 60, EMR_CLOSEFIGURE = 61, EMR_FILLPATH = 62, EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64, EMR_SELECTCLIPPATH = 67, EMR_ABORTPATH = 68, EMR_FILLRGN = 71, EMR_FRAMERGN = 72,
    EMR_INVERTRGN = 73, EMR_PAINTRGN = 74, EMR_EXTSELECTCLIPRGN = 75, EMR_BITBLT = 76, EMR_STRETCHBLT = 77,
    EMR_SETDIBITSTODEVICE = 80, EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW = 82, EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84, EMR_POLYBEZIER16 = 85, EMR_POLYGON16 = 86, EMR_POLYLINE16 = 87, EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89, EMR_POLYPOLYLINE16 = 90, EMR_POLYPOLYGON16 = 91, EMR_POLYDRAW16 = 92,
    EMR_CREATEMONOBRUSH = 93, EMR_CREATEDIBPATTERNBRUSHPT = 94, EMR_EXTCREATEPEN = 95, EMR_SMALLTEXTOUT = 108,
    EMR_ALPHABLEND = 114, EMR_TRANSPARENTBLT = 116, EMR_GRADIENTFILL = 118
};

constexpr uint32_t ETO_NO_RECT = 0x100, ETO_SMALL_CHARS = 0x200;

XFORM Multiply(const XFORM& A, const XFORM& B) {
    XFORM R;
    CombineTransform(&R, &A, &B);
    return R;
}

class TEmfPlayer {
public:
    TEmfPlayer(HDC DC, const TBytes& Data) : FDC(DC), FData(Data) {}

    void Play(const TRect& Dest) {
        if (!Setup(Dest)) return;
        size_t Off = 0;
        for (uint32_t Count = 0; Count < 10000000 && FData.Has(Off, 8); ++Count) {
            const uint32_t Type = FData.U32(Off), Size = FData.U32(Off + 4);
            if (Size < 8 || Size % 4 != 0 || !FData.Has(Off, Size)) break;
            R = FData.Sub(Off, Size);
            if (Type == EMR_EOF) break;
            Record(Type);
            Off += Size;
        }
        for (HGDIOBJ O : FObjects)
            if (O) DeleteObject(O);
        if (FOrigClip) DeleteObject(FOrigClip);
    }

private:
    struct TState {
        int MapMode = MM_TEXT;
        POINT WinOrg, VpOrg;
        SIZE WinExt{1, 1}, VpExt{1, 1};
        XFORM World;
    };

    HDC FDC;
    TBytes FData;
    TBytes R;   // the record being played
    std::vector<HGDIOBJ> FObjects;
    TState S;
    std::vector<TState> FStack;
    XFORM FBase;   // reference device pixels to the DC's logical space
    double FPxPerMMX = 96 / 25.4, FPxPerMMY = 96 / 25.4;
    HRGN FOrigClip = nullptr;
    bool FHadClip = false;
    // Paths
    bool FRecording = false;
    std::vector<std::vector<POINT>> FFigures;
    std::vector<bool> FClosed;
    POINT FPos;

    bool Setup(const TRect& Dest) {
        if (FData.U32(0) != EMR_HEADER || FData.U32(40) != kEmfSignature) return false;
        const uint32_t Handles = FData.U16(56);
        FObjects.assign(std::max<uint32_t>(Handles, 1), nullptr);
        const int DevX = FData.I32(72), DevY = FData.I32(76), MMX = FData.I32(80), MMY = FData.I32(84);
        if (DevX > 0 && DevY > 0 && MMX > 0 && MMY > 0) {
            FPxPerMMX = double(DevX) / MMX;
            FPxPerMMY = double(DevY) / MMY;
        }
        // The frame (0.01 mm) in reference pixels maps onto Dest.
        double X0 = FData.I32(24) * FPxPerMMX / 100.0, Y0 = FData.I32(28) * FPxPerMMY / 100.0;
        double X1 = FData.I32(32) * FPxPerMMX / 100.0, Y1 = FData.I32(36) * FPxPerMMY / 100.0;
        if (X1 - X0 < 1e-6 || Y1 - Y0 < 1e-6) {
            X0 = FData.I32(8); Y0 = FData.I32(12); X1 = FData.I32(16) + 1.0; Y1 = FData.I32(20) + 1.0;
            if (X1 - X0 < 1e-6 || Y1 - Y0 < 1e-6) return false;
        }
        XFORM Map;
        Map.eM11 = float(Dest.Width() / (X1 - X0));
        Map.eM22 = float(Dest.Height() / (Y1 - Y0));
        Map.eDx = float(Dest.Left - X0 * Map.eM11);
        Map.eDy = float(Dest.Top - Y0 * Map.eM22);
        XFORM Existing;
        GetWorldTransform(FDC, &Existing);
        FBase = Multiply(Map, Existing);
        SetGraphicsMode(FDC, GM_ADVANCED);
        FOrigClip = CreateRectRgn(0, 0, 0, 0);
        FHadClip = GetClipRgn(FDC, FOrigClip) == 1;
        Apply();
        return true;
    }

    // The metafile's world and page transforms, then the mapping onto the destination.
    void Apply() {
        XFORM Page;
        double SX = 1, SY = 1;
        switch (S.MapMode) {
        case MM_LOMETRIC: SX = 0.1 * FPxPerMMX; SY = -0.1 * FPxPerMMY; break;
        case MM_HIMETRIC: SX = 0.01 * FPxPerMMX; SY = -0.01 * FPxPerMMY; break;
        case MM_LOENGLISH: SX = 0.254 * FPxPerMMX; SY = -0.254 * FPxPerMMY; break;
        case MM_HIENGLISH: SX = 0.0254 * FPxPerMMX; SY = -0.0254 * FPxPerMMY; break;
        case MM_TWIPS: SX = 25.4 / 1440 * FPxPerMMX; SY = -25.4 / 1440 * FPxPerMMY; break;
        case MM_ISOTROPIC:
        case MM_ANISOTROPIC:
            SX = S.WinExt.cx ? double(S.VpExt.cx) / S.WinExt.cx : 1;
            SY = S.WinExt.cy ? double(S.VpExt.cy) / S.WinExt.cy : 1;
            if (S.MapMode == MM_ISOTROPIC) {
                const double M = std::min(std::fabs(SX), std::fabs(SY));
                SX = SX < 0 ? -M : M;
                SY = SY < 0 ? -M : M;
            }
            break;
        default: break;
        }
        Page.eM11 = float(SX);
        Page.eM22 = float(SY);
        Page.eDx = float(S.VpOrg.X - S.WinOrg.X * SX);
        Page.eDy = float(S.VpOrg.Y - S.WinOrg.Y * SY);
        const XFORM All = Multiply(Multiply(S.World, Page), FBase);
        SetWorldTransform(FDC, &All);
    }

    POINT PtL(size_t Off) const { return POINT(R.I32(Off), R.I32(Off + 4)); }
    POINT PtS(size_t Off) const { return POINT(R.I16(Off), R.I16(Off + 2)); }

    // Points of a POLY record: 32-bit (POINTL) or 16-bit (POINTS) from Off.
    std::vector<POINT> Points(size_t Off, uint32_t Count, bool Small) const {
        std::vector<POINT> P;
        if (!R.Has(Off, size_t(Count) * (Small ? 4 : 8))) return P;
        P.reserve(Count);
        for (uint32_t I = 0; I < Count; ++I) P.push_back(Small ? PtS(Off + I * 4) : PtL(Off + I * 8));
        return P;
    }

    void Select(uint32_t Index) {
        if (Index & 0x80000000u) {
            if (HGDIOBJ O = GetStockObject(int(Index & 0x7FFFFFFF))) SelectObject(FDC, O);
            return;
        }
        if (Index < FObjects.size() && FObjects[Index]) SelectObject(FDC, FObjects[Index]);
    }

    void Store(uint32_t Index, HGDIOBJ O) {
        if (Index == 0 || Index >= FObjects.size()) {
            if (O) DeleteObject(O);
            return;
        }
        if (FObjects[Index]) DeleteObject(FObjects[Index]);
        FObjects[Index] = O;
    }

    // A packed DIB inside the record, when complete.
    bool Dib(uint32_t OffBmi, uint32_t CbBmi, uint32_t OffBits, uint32_t CbBits, const BITMAPINFO*& Info, const void*& Bits) const {
        if (!CbBmi || !R.Has(OffBmi, CbBmi) || !R.Has(OffBits, CbBits)) return false;
        if (!DibComplete(R.Sub(OffBmi, CbBmi), CbBits)) return false;
        Info = reinterpret_cast<const BITMAPINFO*>(R.P + OffBmi);
        Bits = R.P + OffBits;
        return true;
    }

    // A region of reference device units, carried in the record at Off.
    HRGN Region(size_t Off, uint32_t Cb) {
        const TBytes D = R.Sub(Off, Cb);
        const uint32_t Count = D.U32(8);
        if (!D.Has(32, size_t(Count) * 16)) return nullptr;
        HRGN Out = CreateRectRgn(0, 0, 0, 0);
        for (uint32_t I = 0; I < Count; ++I) {
            const size_t P = 32 + I * 16;
            // Device units of the reference device: scale them as the base mapping does.
            const double L = D.I32(P) * FBase.eM11 + FBase.eDx, T = D.I32(P + 4) * FBase.eM22 + FBase.eDy;
            const double Rt = D.I32(P + 8) * FBase.eM11 + FBase.eDx, B = D.I32(P + 12) * FBase.eM22 + FBase.eDy;
            POINT Q[2] = {POINT(int(std::lround(L)), int(std::lround(T))), POINT(int(std::lround(Rt)), int(std::lround(B)))};
            const XFORM Id;
            SetWorldTransform(FDC, &Id);
            LPtoDP(FDC, Q, 2);
            HRGN Piece = CreateRectRgn(Q[0].X, Q[0].Y, Q[1].X, Q[1].Y);
            CombineRgn(Out, Out, Piece, RGN_OR);
            DeleteObject(Piece);
        }
        Apply();
        return Out;
    }

    // Keeps the metafile's clipping inside what the DC allowed before playing.
    void ClipTo(HRGN Rgn, int Mode) {
        if (Mode == RGN_COPY) {
            if (!Rgn) {
                SelectClipRgn(FDC, FHadClip ? FOrigClip : nullptr);
                return;
            }
            if (FHadClip) CombineRgn(Rgn, Rgn, FOrigClip, RGN_AND);
            SelectClipRgn(FDC, Rgn);
            return;
        }
        if (!Rgn) return;
        ExtSelectClipRgn(FDC, Rgn, Mode);
        if (FHadClip) ExtSelectClipRgn(FDC, FOrigClip, RGN_AND);
    }

    // ---- paths ---------------------------------------------------------------------------------
    void PathMove(POINT P) {
        FFigures.push_back({P});
        FClosed.push_back(false);
        FPos = P;
    }
    void PathLine(const std::vector<POINT>& Pts) {
        if (FFigures.empty()) PathMove(FPos);
        for (const POINT& P : Pts) FFigures.back().push_back(P);
        if (!Pts.empty()) FPos = Pts.back();
    }
    void PathFigure(const std::vector<POINT>& Pts, bool Closed) {
        if (Pts.empty()) return;
        FFigures.push_back(Pts);
        FClosed.push_back(Closed);
        FPos = Pts.back();
    }
    static std::vector<POINT> Flatten(POINT Start, const std::vector<POINT>& Ctrl) {
        std::vector<POINT> Out;
        POINT P0 = Start;
        for (size_t I = 0; I + 2 < Ctrl.size(); I += 3) {
            const POINT P1 = Ctrl[I], P2 = Ctrl[I + 1], P3 = Ctrl[I + 2];
            for (int K = 1; K <= 16; ++K) {
                const double T = K / 16.0, U = 1 - T;
                Out.push_back(POINT(int(std::lround(U * U * U * P0.X + 3 * U * U * T * P1.X + 3 * U * T * T * P2.X + T * T * T * P3.X)),
                                    int(std::lround(U * U * U * P0.Y + 3 * U * U * T * P1.Y + 3 * U * T * T * P2.Y + T * T * T * P3.Y))));
            }
            P0 = P3;
        }
        return Out;
    }
    static std::vector<POINT> EllipsePoly(const RECT& B) {
        std::vector<POINT> Out;
        const double CX = (B.Left + B.Right) / 2.0, CY = (B.Top + B.Bottom) / 2.0, RX = (B.Right - B.Left) / 2.0,
                     RY = (B.Bottom - B.Top) / 2.0;
        for (int I = 0; I < 64; ++I) {
            const double A = 2 * M_PI * I / 64;
            Out.push_back(POINT(int(std::lround(CX + RX * std::cos(A))), int(std::lround(CY - RY * std::sin(A)))));
        }
        return Out;
    }
    void DrawPath(bool Fill, bool Stroke) {
        if (FFigures.empty()) return;
        if (Fill) {
            std::vector<POINT> All;
            std::vector<INT> Counts;
            for (auto& F : FFigures) {
                if (F.size() < 2) continue;
                All.insert(All.end(), F.begin(), F.end());
                Counts.push_back(INT(F.size()));
            }
            // Filling closes open figures; stroking and filling outlines them closed as well.
            if (!Counts.empty()) {
                HGDIOBJ Pen = Stroke ? nullptr : SelectObject(FDC, GetStockObject(NULL_PEN));
                PolyPolygon(FDC, All.data(), Counts.data(), int(Counts.size()));
                if (Pen) SelectObject(FDC, Pen);
            }
        } else if (Stroke) {
            for (size_t I = 0; I < FFigures.size(); ++I) {
                std::vector<POINT> F = FFigures[I];
                if (FClosed[I] && !F.empty()) F.push_back(F.front());
                if (F.size() >= 2) Polyline(FDC, F.data(), int(F.size()));
            }
        }
        FFigures.clear();
        FClosed.clear();
    }
    void ClipPath(int Mode) {
        std::vector<POINT> All;
        std::vector<INT> Counts;
        for (auto& F : FFigures) {
            if (F.size() < 3) continue;
            All.insert(All.end(), F.begin(), F.end());
            Counts.push_back(INT(F.size()));
        }
        FFigures.clear();
        FClosed.clear();
        if (Counts.empty()) return;
        LPtoDP(FDC, All.data(), int(All.size()));
        HRGN Rgn = CreatePolyPolygonRgn(All.data(), Counts.data(), int(Counts.size()), GetPolyFillMode(FDC));
        ClipTo(Rgn, Mode);
        DeleteObject(Rgn);
    }

    // ---- the records ---------------------------------------------------------------------------
    void Record(uint32_t Type) {
        switch (Type) {
        case EMR_SETWINDOWEXTEX: S.WinExt = SIZE(R.I32(8), R.I32(12)); Apply(); break;
        case EMR_SETWINDOWORGEX: S.WinOrg = PtL(8); Apply(); break;
        case EMR_SETVIEWPORTEXTEX: S.VpExt = SIZE(R.I32(8), R.I32(12)); Apply(); break;
        case EMR_SETVIEWPORTORGEX: S.VpOrg = PtL(8); Apply(); break;
        case EMR_SCALEVIEWPORTEXTEX:
        case EMR_SCALEWINDOWEXTEX: {
            const int XD = R.I32(12), YD = R.I32(20);
            if (!XD || !YD) break;
            SIZE& E = Type == EMR_SCALEVIEWPORTEXTEX ? S.VpExt : S.WinExt;
            E = SIZE(E.cx * R.I32(8) / XD, E.cy * R.I32(16) / YD);
            Apply();
            break;
        }
        case EMR_SETMAPMODE: {
            const int M = R.I32(8);
            if (M < MM_TEXT || M > MM_ANISOTROPIC) break;
            if (M == MM_ISOTROPIC && S.MapMode != MM_ISOTROPIC && S.MapMode != MM_ANISOTROPIC) {
                S.WinExt = SIZE(254, 254);
                S.VpExt = SIZE(int(std::lround(25.4 * FPxPerMMX)), int(-std::lround(25.4 * FPxPerMMY)));
            }
            S.MapMode = M;
            Apply();
            break;
        }
        case EMR_SETWORLDTRANSFORM: S.World = XformAt(8); Apply(); break;
        case EMR_MODIFYWORLDTRANSFORM: {
            const XFORM X = XformAt(8);
            switch (R.U32(32)) {
            case MWT_IDENTITY: S.World = XFORM(); break;
            case MWT_LEFTMULTIPLY: S.World = Multiply(X, S.World); break;
            case MWT_RIGHTMULTIPLY: S.World = Multiply(S.World, X); break;
            case 4: S.World = X; break;   // MWT_SET
            default: break;
            }
            Apply();
            break;
        }
        case EMR_SAVEDC:
            FStack.push_back(S);
            SaveDC(FDC);
            break;
        case EMR_RESTOREDC: {
            const int Rel = R.I32(8);
            if (Rel >= 0 || -Rel > int(FStack.size())) break;
            S = FStack[FStack.size() + size_t(Rel)];
            FStack.resize(FStack.size() + size_t(Rel));
            RestoreDC(FDC, Rel);
            Apply();
            break;
        }
        case EMR_SETBKMODE: SetBkMode(FDC, R.I32(8)); break;
        case EMR_SETPOLYFILLMODE: SetPolyFillMode(FDC, R.I32(8)); break;
        case EMR_SETROP2: SetROP2(FDC, R.I32(8)); break;
        case EMR_SETSTRETCHBLTMODE: SetStretchBltMode(FDC, R.I32(8)); break;
        case EMR_SETTEXTALIGN: SetTextAlign(FDC, R.U32(8)); break;
        case EMR_SETTEXTCOLOR: SetTextColor(FDC, R.U32(8) & 0xFFFFFF); break;
        case EMR_SETBKCOLOR: SetBkColor(FDC, R.U32(8) & 0xFFFFFF); break;
        case EMR_SETBRUSHORGEX: SetBrushOrgEx(FDC, R.I32(8), R.I32(12), nullptr); break;
        case EMR_SETARCDIRECTION: SetArcDirection(FDC, R.I32(8)); break;
        case EMR_MOVETOEX:
            FPos = PtL(8);
            if (FRecording) PathMove(FPos);
            else MoveToEx(FDC, FPos.X, FPos.Y, nullptr);
            break;
        case EMR_LINETO:
            if (FRecording) PathLine({PtL(8)});
            else LineTo(FDC, R.I32(8), R.I32(12));
            FPos = PtL(8);
            break;
        case EMR_SETPIXELV: SetPixelV(FDC, R.I32(8), R.I32(12), R.U32(16) & 0xFFFFFF); break;
        case EMR_EXCLUDECLIPRECT: ExcludeClipRect(FDC, R.I32(8), R.I32(12), R.I32(16), R.I32(20)); break;
        case EMR_INTERSECTCLIPRECT: IntersectClipRect(FDC, R.I32(8), R.I32(12), R.I32(16), R.I32(20)); break;
        case EMR_OFFSETCLIPRGN: OffsetClipRgn(FDC, R.I32(8), R.I32(12)); break;
        case EMR_EXTSELECTCLIPRGN: {
            const uint32_t Cb = R.U32(8);
            const int Mode = R.I32(12);
            HRGN Rgn = Cb ? Region(16, Cb) : nullptr;
            ClipTo(Rgn, Mode);
            if (Rgn) DeleteObject(Rgn);
            break;
        }
        case EMR_SELECTOBJECT: Select(R.U32(8)); break;
        case EMR_DELETEOBJECT: {
            const uint32_t I = R.U32(8);
            if (I < FObjects.size() && FObjects[I]) {
                DeleteObject(FObjects[I]);
                FObjects[I] = nullptr;
            }
            break;
        }
        case EMR_CREATEPEN: Store(R.U32(8), CreatePen(R.I32(12), R.I32(16), R.U32(24) & 0xFFFFFF)); break;
        case EMR_EXTCREATEPEN: {
            LOGBRUSH B;
            B.lbStyle = R.U32(36);
            B.lbColor = R.U32(40) & 0xFFFFFF;
            B.lbHatch = R.U32(44);
            if (B.lbStyle != BS_SOLID && B.lbStyle != BS_NULL && B.lbStyle != BS_HATCHED) B.lbStyle = BS_SOLID;
            const uint32_t Style = R.U32(28), Entries = R.U32(48);
            std::vector<DWORD> Dashes;
            for (uint32_t I = 0; I < Entries && I < 16 && R.Has(52 + I * 4, 4); ++I) Dashes.push_back(R.U32(52 + I * 4));
            DWORD Width = R.U32(32);
            if ((Style & PS_TYPE_MASK) != PS_GEOMETRIC) Width = 1;
            HPEN P = ExtCreatePen(Style, Width, &B, DWORD(Dashes.size()), Dashes.empty() ? nullptr : Dashes.data());
            if (!P) P = CreatePen(int(Style & PS_STYLE_MASK), int(Width), B.lbColor);
            Store(R.U32(8), P);
            break;
        }
        case EMR_CREATEBRUSHINDIRECT: {
            LOGBRUSH B;
            B.lbStyle = R.U32(12);
            B.lbColor = R.U32(16) & 0xFFFFFF;
            B.lbHatch = R.U32(20);
            if (B.lbStyle != BS_SOLID && B.lbStyle != BS_NULL && B.lbStyle != BS_HATCHED) B.lbStyle = BS_SOLID;
            Store(R.U32(8), CreateBrushIndirect(&B));
            break;
        }
        case EMR_CREATEDIBPATTERNBRUSHPT:
        case EMR_CREATEMONOBRUSH: {
            const BITMAPINFO* Info;
            const void* Bits;
            if (!Dib(R.U32(16), R.U32(20), R.U32(24), R.U32(28), Info, Bits)) {
                Store(R.U32(8), CreateSolidBrush(0));
                break;
            }
            std::vector<uint8_t> Packed(R.P + R.U32(16), R.P + R.U32(16) + R.U32(20));
            Packed.insert(Packed.end(), static_cast<const uint8_t*>(Bits), static_cast<const uint8_t*>(Bits) + R.U32(28));
            Store(R.U32(8), CreateDIBPatternBrushPt(Packed.data(), R.U32(12) == DIB_PAL_COLORS ? DIB_PAL_COLORS : DIB_RGB_COLORS));
            break;
        }
        case EMR_EXTCREATEFONTINDIRECTW: {
            if (!R.Has(12, sizeof(LOGFONT))) break;
            LOGFONT L;
            std::memcpy(&L, R.P + 12, sizeof(L));
            L.lfFaceName[LF_FACESIZE - 1] = 0;
            Store(R.U32(8), CreateFontIndirect(&L));
            break;
        }
        case EMR_RECTANGLE:
        case EMR_ELLIPSE: {
            const RECT B(R.I32(8), R.I32(12), R.I32(16), R.I32(20));
            if (FRecording) {
                if (Type == EMR_RECTANGLE) PathFigure({B.TopLeft(), POINT(B.Right, B.Top), B.BottomRight(), POINT(B.Left, B.Bottom)}, true);
                else PathFigure(EllipsePoly(B), true);
            } else if (Type == EMR_RECTANGLE) {
                Rectangle(FDC, B.Left, B.Top, B.Right, B.Bottom);
            } else {
                Ellipse(FDC, B.Left, B.Top, B.Right, B.Bottom);
            }
            break;
        }
        case EMR_ROUNDRECT: RoundRect(FDC, R.I32(8), R.I32(12), R.I32(16), R.I32(20), R.I32(24), R.I32(28)); break;
        case EMR_ARC:
        case EMR_ARCTO:
        case EMR_CHORD:
        case EMR_PIE: {
            const int A[8] = {R.I32(8), R.I32(12), R.I32(16), R.I32(20), R.I32(24), R.I32(28), R.I32(32), R.I32(36)};
            if (Type == EMR_ARC) Arc(FDC, A[0], A[1], A[2], A[3], A[4], A[5], A[6], A[7]);
            else if (Type == EMR_ARCTO) ArcTo(FDC, A[0], A[1], A[2], A[3], A[4], A[5], A[6], A[7]);
            else if (Type == EMR_CHORD) Chord(FDC, A[0], A[1], A[2], A[3], A[4], A[5], A[6], A[7]);
            else Pie(FDC, A[0], A[1], A[2], A[3], A[4], A[5], A[6], A[7]);
            break;
        }
        case EMR_ANGLEARC: AngleArc(FDC, R.I32(8), R.I32(12), R.U32(16), R.F32(20), R.F32(24)); break;
        case EMR_POLYGON:
        case EMR_POLYLINE:
        case EMR_POLYBEZIER:
        case EMR_POLYLINETO:
        case EMR_POLYBEZIERTO:
        case EMR_POLYGON16:
        case EMR_POLYLINE16:
        case EMR_POLYBEZIER16:
        case EMR_POLYLINETO16:
        case EMR_POLYBEZIERTO16: Poly(Type); break;
        case EMR_POLYPOLYGON:
        case EMR_POLYPOLYLINE:
        case EMR_POLYPOLYGON16:
        case EMR_POLYPOLYLINE16: PolyPoly(Type); break;
        case EMR_POLYDRAW:
        case EMR_POLYDRAW16: PolyDraw(Type == EMR_POLYDRAW16); break;
        case EMR_BEGINPATH:
            FRecording = true;
            FFigures.clear();
            FClosed.clear();
            GetCurrentPositionEx(FDC, &FPos);
            break;
        case EMR_ENDPATH: FRecording = false; break;
        case EMR_ABORTPATH:
            FRecording = false;
            FFigures.clear();
            FClosed.clear();
            break;
        case EMR_CLOSEFIGURE:
            if (!FClosed.empty()) {
                FClosed.back() = true;
                if (!FFigures.back().empty()) FPos = FFigures.back().front();
            }
            break;
        case EMR_FILLPATH: DrawPath(true, false); break;
        case EMR_STROKEPATH: DrawPath(false, true); break;
        case EMR_STROKEANDFILLPATH: DrawPath(true, true); break;
        case EMR_SELECTCLIPPATH: ClipPath(R.I32(8)); break;
        case EMR_FILLRGN:
        case EMR_FRAMERGN:
        case EMR_INVERTRGN:
        case EMR_PAINTRGN: RegionRecord(Type); break;
        case EMR_EXTTEXTOUTW:
        case EMR_EXTTEXTOUTA: Text(Type == EMR_EXTTEXTOUTW); break;
        case EMR_SMALLTEXTOUT: SmallText(); break;
        case EMR_BITBLT:
        case EMR_STRETCHBLT: Blt(Type == EMR_STRETCHBLT); break;
        case EMR_STRETCHDIBITS: {
            const BITMAPINFO* Info;
            const void* Bits;
            if (!Dib(R.U32(48), R.U32(52), R.U32(56), R.U32(60), Info, Bits)) break;
            StretchDIBits(FDC, R.I32(24), R.I32(28), R.I32(72), R.I32(76), R.I32(32), R.I32(36), R.I32(40), R.I32(44), Bits,
                          Info, R.U32(64), R.U32(68));
            break;
        }
        case EMR_SETDIBITSTODEVICE: {
            const BITMAPINFO* Info;
            const void* Bits;
            if (!Dib(R.U32(48), R.U32(52), R.U32(56), R.U32(60), Info, Bits)) break;
            StretchDIBits(FDC, R.I32(24), R.I32(28), R.I32(40), R.I32(44), R.I32(32), R.I32(36), R.I32(40), R.I32(44), Bits,
                          Info, R.U32(64), SRCCOPY);
            break;
        }
        case EMR_ALPHABLEND:
        case EMR_TRANSPARENTBLT: BlendBlt(Type == EMR_ALPHABLEND); break;
        case EMR_GRADIENTFILL: Gradient(); break;
        case EMR_EXTFLOODFILL: ExtFloodFill(FDC, R.I32(8), R.I32(12), R.U32(16) & 0xFFFFFF, R.U32(20)); break;
        default: break;   // records that change nothing visible here
        }
    }

    XFORM XformAt(size_t Off) const {
        XFORM X;
        X.eM11 = R.F32(Off);
        X.eM12 = R.F32(Off + 4);
        X.eM21 = R.F32(Off + 8);
        X.eM22 = R.F32(Off + 12);
        X.eDx = R.F32(Off + 16);
        X.eDy = R.F32(Off + 20);
        auto Finite = [](float V) { return std::isfinite(V); };
        if (!Finite(X.eM11) || !Finite(X.eM12) || !Finite(X.eM21) || !Finite(X.eM22) || !Finite(X.eDx) || !Finite(X.eDy) ||
            X.eM11 * X.eM22 - X.eM12 * X.eM21 == 0)
            return S.World;
        return X;
    }

    void Poly(uint32_t Type) {
        const bool Small = Type >= EMR_POLYBEZIER16;
        const std::vector<POINT> P = Points(28, R.U32(24), Small);
        if (P.empty()) return;
        const uint32_t Base = Small ? Type - (EMR_POLYBEZIER16 - EMR_POLYBEZIER) : Type;
        if (FRecording) {
            switch (Base) {
            case EMR_POLYGON: PathFigure(P, true); break;
            case EMR_POLYLINE: PathFigure(P, false); break;
            case EMR_POLYBEZIER: {
                std::vector<POINT> F = {P.front()};
                const std::vector<POINT> Rest = Flatten(P.front(), std::vector<POINT>(P.begin() + 1, P.end()));
                F.insert(F.end(), Rest.begin(), Rest.end());
                PathFigure(F, false);
                break;
            }
            case EMR_POLYLINETO: PathLine(P); break;
            case EMR_POLYBEZIERTO: PathLine(Flatten(FPos, P)); break;
            default: break;
            }
            return;
        }
        switch (Base) {
        case EMR_POLYGON: Polygon(FDC, P.data(), int(P.size())); break;
        case EMR_POLYLINE: Polyline(FDC, P.data(), int(P.size())); break;
        case EMR_POLYBEZIER: PolyBezier(FDC, P.data(), DWORD(P.size())); break;
        case EMR_POLYLINETO: PolylineTo(FDC, P.data(), DWORD(P.size())); break;
        case EMR_POLYBEZIERTO: PolyBezierTo(FDC, P.data(), DWORD(P.size())); break;
        default: break;
        }
        FPos = P.back();
    }

    void PolyPoly(uint32_t Type) {
        const bool Small = Type >= EMR_POLYPOLYLINE16;
        const uint32_t NPolys = R.U32(24), NPoints = R.U32(28);
        if (!R.Has(32, size_t(NPolys) * 4)) return;
        const std::vector<POINT> P = Points(32 + size_t(NPolys) * 4, NPoints, Small);
        std::vector<INT> Counts;
        uint64_t Total = 0;
        for (uint32_t I = 0; I < NPolys; ++I) {
            Counts.push_back(INT(R.U32(32 + I * 4)));
            Total += R.U32(32 + I * 4);
        }
        if (P.empty() || Total != P.size()) return;
        const bool Polygons = Type == EMR_POLYPOLYGON || Type == EMR_POLYPOLYGON16;
        if (FRecording) {
            size_t K = 0;
            for (INT C : Counts) {
                PathFigure(std::vector<POINT>(P.begin() + long(K), P.begin() + long(K + size_t(C))), Polygons);
                K += size_t(C);
            }
            return;
        }
        if (Polygons) {
            PolyPolygon(FDC, P.data(), Counts.data(), int(Counts.size()));
        } else {
            std::vector<DWORD> DC(Counts.begin(), Counts.end());
            PolyPolyline(FDC, P.data(), DC.data(), DWORD(DC.size()));
        }
    }

    void PolyDraw(bool Small) {
        const uint32_t N = R.U32(24);
        const std::vector<POINT> P = Points(28, N, Small);
        const size_t TypesAt = 28 + size_t(N) * (Small ? 4 : 8);
        if (P.empty() || !R.Has(TypesAt, N)) return;
        const bool WasRecording = FRecording;
        if (!WasRecording) {
            FRecording = true;
            FFigures.clear();
            FClosed.clear();
            POINT Cur;
            GetCurrentPositionEx(FDC, &Cur);
            FPos = Cur;
        }
        for (uint32_t I = 0; I < N; ++I) {
            const uint8_t T = R.U8(TypesAt + I);
            if ((T & 0x06) == 0x06) PathMove(P[I]);                               // PT_MOVETO
            else if ((T & 0x06) == 0x02) PathLine({P[I]});                          // PT_LINETO
            else if ((T & 0x06) == 0x04 && I + 2 < N) {                             // PT_BEZIERTO
                PathLine(Flatten(FPos, {P[I], P[I + 1], P[I + 2]}));
                I += 2;
            }
            if ((R.U8(TypesAt + I) & 0x01) && !FClosed.empty()) FClosed.back() = true;   // PT_CLOSEFIGURE
        }
        if (!WasRecording) {
            FRecording = false;
            DrawPath(false, true);
            MoveToEx(FDC, FPos.X, FPos.Y, nullptr);
        }
    }

    void RegionRecord(uint32_t Type) {
        const uint32_t Cb = R.U32(24);
        const size_t At = Type == EMR_FILLRGN ? 32 : Type == EMR_FRAMERGN ? 40 : 28;
        HRGN Rgn = Region(At, Cb);
        if (!Rgn) return;
        // Regions are device units: draw them without the world transform.
        const XFORM Id;
        XFORM Cur;
        GetWorldTransform(FDC, &Cur);
        SetWorldTransform(FDC, &Id);
        POINT Org;
        SetViewportOrgEx(FDC, 0, 0, &Org);
        POINT WOrg;
        SetWindowOrgEx(FDC, 0, 0, &WOrg);
        const int Map = SetMapMode(FDC, MM_TEXT);
        auto BrushAt = [&](uint32_t I) -> HBRUSH {
            if (I & 0x80000000u) return static_cast<HBRUSH>(GetStockObject(int(I & 0x7FFFFFFF)));
            return I < FObjects.size() ? static_cast<HBRUSH>(FObjects[I]) : nullptr;
        };
        if (Type == EMR_FILLRGN) {
            if (HBRUSH B = BrushAt(R.U32(28))) FillRgn(FDC, Rgn, B);
        } else if (Type == EMR_FRAMERGN) {
            if (HBRUSH B = BrushAt(R.U32(28))) FrameRgn(FDC, Rgn, B, std::max(1, R.I32(32)), std::max(1, R.I32(36)));
        } else if (Type == EMR_INVERTRGN) {
            InvertRgn(FDC, Rgn);
        } else {
            PaintRgn(FDC, Rgn);
        }
        SetMapMode(FDC, Map);
        SetWindowOrgEx(FDC, WOrg.X, WOrg.Y, nullptr);
        SetViewportOrgEx(FDC, Org.X, Org.Y, nullptr);
        SetWorldTransform(FDC, &Cur);
        DeleteObject(Rgn);
    }

    void Text(bool Wide) {
        const POINT Ref = PtL(36);
        const uint32_t N = R.U32(44), OffString = R.U32(48), Options = R.U32(52), OffDx = R.U32(72);
        if (N > 0x100000 || !R.Has(OffString, size_t(N) * (Wide ? 2 : 1))) return;
        String S;
        if (Wide) for (uint32_t I = 0; I < N; ++I) S += char16_t(R.U16(OffString + I * 2));
        else S = AnsiToString(R.P + OffString, N);
        const RECT Rc(R.I32(56), R.I32(60), R.I32(64), R.I32(68));
        std::vector<int> Dx;
        const size_t DxCount = (Options & ETO_PDY) ? size_t(N) * 2 : N;
        if (OffDx && R.Has(OffDx, DxCount * 4))
            for (size_t I = 0; I < DxCount; ++I) Dx.push_back(R.I32(OffDx + I * 4));
        const bool UseRect = (Options & (ETO_OPAQUE | ETO_CLIPPED)) && !(Options & ETO_NO_RECT);
        ExtTextOut(FDC, Ref.X, Ref.Y, Options & (ETO_OPAQUE | ETO_CLIPPED | ETO_PDY | ETO_RTLREADING), UseRect ? &Rc : nullptr,
                   S.c_str(), UINT(S.size()), Dx.size() == DxCount && !Dx.empty() ? Dx.data() : nullptr);
    }

    void SmallText() {
        const uint32_t N = R.U32(16), Options = R.U32(20);
        size_t At = 36;
        RECT Rc;
        if (!(Options & ETO_NO_RECT)) {
            Rc = RECT(R.I32(36), R.I32(40), R.I32(44), R.I32(48));
            At = 52;
        }
        const bool Small = Options & ETO_SMALL_CHARS;
        if (N > 0x100000 || !R.Has(At, size_t(N) * (Small ? 1 : 2))) return;
        String S;
        if (Small) S = AnsiToString(R.P + At, N);
        else for (uint32_t I = 0; I < N; ++I) S += char16_t(R.U16(At + I * 2));
        ExtTextOut(FDC, R.I32(8), R.I32(12), Options & (ETO_OPAQUE | ETO_CLIPPED), (Options & ETO_NO_RECT) ? nullptr : &Rc,
                   S.c_str(), UINT(S.size()), nullptr);
    }

    // The source rectangle of a blit record in DIB coordinates (origin lower-left for bottom-up).
    static void SourceRect(const TBytes& Rec, const BITMAPINFO* Info, int CX, int CY, int& XS, int& YS, int& WS, int& HS) {
        const float M11 = Rec.F32(52), M12 = Rec.F32(56), M21 = Rec.F32(60), M22 = Rec.F32(64), DX = Rec.F32(68), DY = Rec.F32(72);
        const int X = Rec.I32(44), Y = Rec.I32(48);
        XS = int(std::lround(X * M11 + Y * M21 + DX));
        const int YTop = int(std::lround(X * M12 + Y * M22 + DY));
        WS = int(std::lround(CX * (M11 ? M11 : 1)));
        HS = int(std::lround(CY * (M22 ? M22 : 1)));
        const int Height = Info->bmiHeader.biSize == 12 ? reinterpret_cast<const BITMAPCOREHEADER*>(Info)->bcHeight : Info->bmiHeader.biHeight;
        YS = Height > 0 ? Height - (YTop + HS) : YTop;
    }

    void Blt(bool Stretch) {
        const int XD = R.I32(24), YD = R.I32(28), CXD = R.I32(32), CYD = R.I32(36);
        const uint32_t Rop = R.U32(40);
        const BITMAPINFO* Info;
        const void* Bits;
        if (!Dib(R.U32(84), R.U32(88), R.U32(92), R.U32(96), Info, Bits)) {
            if (!R.U32(88)) PatBlt(FDC, XD, YD, CXD, CYD, Rop);
            return;
        }
        int XS, YS, WS, HS;
        SourceRect(R, Info, Stretch ? R.I32(100) : CXD, Stretch ? R.I32(104) : CYD, XS, YS, WS, HS);
        StretchDIBits(FDC, XD, YD, CXD, CYD, XS, YS, WS, HS, Bits, Info, R.U32(80), Rop);
    }

    void BlendBlt(bool Alpha) {
        const BITMAPINFO* Info;
        const void* Bits;
        if (!Dib(R.U32(84), R.U32(88), R.U32(92), R.U32(96), Info, Bits)) return;
        // The source becomes a DIB section in a memory DC, with its rows as the record has them.
        void* Pixels = nullptr;
        HBITMAP B = CreateDIBSection(FDC, Info, R.U32(80), &Pixels, nullptr, 0);
        if (!B) return;
        BITMAP Bm;
        GetObject(B, sizeof(Bm), &Bm);
        std::memcpy(Pixels, Bits, size_t(Bm.bmWidthBytes) * size_t(Bm.bmHeight));
        HDC Mem = CreateCompatibleDC(FDC);
        HGDIOBJ Old = SelectObject(Mem, B);
        const float M11 = R.F32(52), M22 = R.F32(64);
        const int XS = int(std::lround(R.I32(44) * (M11 ? M11 : 1) + R.F32(68)));
        const int YS = int(std::lround(R.I32(48) * (M22 ? M22 : 1) + R.F32(72)));
        const int WS = R.I32(100), HS = R.I32(104);
        if (Alpha) {
            const uint32_t F = R.U32(40);
            BLENDFUNCTION Bf;
            Bf.BlendOp = BYTE(F);
            Bf.BlendFlags = BYTE(F >> 8);
            Bf.SourceConstantAlpha = BYTE(F >> 16);
            Bf.AlphaFormat = BYTE(F >> 24);
            AlphaBlend(FDC, R.I32(24), R.I32(28), R.I32(32), R.I32(36), Mem, XS, YS, WS, HS, Bf);
        } else {
            TransparentBlt(FDC, R.I32(24), R.I32(28), R.I32(32), R.I32(36), Mem, XS, YS, WS, HS, R.U32(40) & 0xFFFFFF);
        }
        SelectObject(Mem, Old);
        DeleteDC(Mem);
        DeleteObject(B);
    }

    void Gradient() {
        const uint32_t NVer = R.U32(24), NTri = R.U32(28), Mode = R.U32(32);
        if (NVer > 0x10000 || NTri > 0x10000 || !R.Has(36, size_t(NVer) * 16)) return;
        const size_t MeshAt = 36 + size_t(NVer) * 16, MeshSize = Mode == GRADIENT_FILL_TRIANGLE ? 12 : 8;
        if (!R.Has(MeshAt, size_t(NTri) * MeshSize)) return;
        std::vector<TRIVERTEX> V(NVer);
        for (uint32_t I = 0; I < NVer; ++I) {
            const size_t P = 36 + I * 16;
            V[I].x = R.I32(P);
            V[I].y = R.I32(P + 4);
            V[I].Red = R.U16(P + 8);
            V[I].Green = R.U16(P + 10);
            V[I].Blue = R.U16(P + 12);
            V[I].Alpha = R.U16(P + 14);
        }
        std::vector<uint32_t> Mesh(size_t(NTri) * MeshSize / 4);
        for (size_t I = 0; I < Mesh.size(); ++I) Mesh[I] = R.U32(MeshAt + I * 4);
        GradientFill(FDC, V.data(), NVer, Mesh.data(), NTri, Mode);
    }
};

}  // namespace

void PlayEnhanced(HDC DC, const std::vector<uint8_t>& Data, const TRect& Dest) {
    TEmfPlayer Player(DC, TBytes{Data.data(), Data.size()});
    Player.Play(Dest);
}

}  // namespace MetafileImpl
