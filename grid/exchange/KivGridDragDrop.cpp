// The drag-and-drop toolkit of the grid: formats, the reader of dropped data objects, the drop
// target and drop source bases, the data object of a drag with its format enumerator, and the
// routines that run a drag.
#include "grid/exchange/KivGridDragDrop.h"
#include <cstring>
#include "host/rtl/Exceptions.h"
#include "host/rtl/Streams.h"
#include "host/rtl/UnitRegistry.h"
#include "host/win/Windows.h"

namespace Ksgdd {
namespace {
bool RtfSwitch = false;

const TUnitRegistration Unit("ksgdd", 790, [] { RtfSwitch = false; }, nullptr);

template <class TInterface>
HRESULT Query(TInterface* Self, const IID& Own, const IID& Iid, void** Object) {
    if (!Object) return E_POINTER;
    if (Iid == IID_IUnknown || Iid == Own) {
        *Object = Self;
        Self->AddRef();
        return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
}

UINT Registered(const char16_t* Name) { return RegisterClipboardFormatW(Name); }
}  // namespace

// Both sides register the names before they use them, so a source never offers format 0.
UINT CF_RTF() { return Registered(u"Rich Text Format"); }
UINT CF_GRIDCOL() { return Registered(u"Grid Column"); }
UINT CF_GRIDCELLS() { return Registered(u"TKivStringGrid Cells"); }
UINT CF_URL() { return Registered(u"UniformResourceLocator"); }

void EnableRtfDrop(bool Value) { RtfSwitch = Value; }
bool RtfDropEnabled() { return RtfSwitch; }

DWORD DropEffectFromKeys(DWORD KeyState, DWORD Allowed) {
    if (!(KeyState & DWORD(MK_CONTROL)) && (Allowed & DROPEFFECT_MOVE)) return DROPEFFECT_MOVE;
    return DROPEFFECT_COPY;
}

// ---- TEnumFormats

TEnumFormats::TEnumFormats(IDataObject* DataObject) : FDataObject(DataObject), FFiles(std::make_unique<TStringList>()) {
    if (!FDataObject || FDataObject->EnumFormatEtc(DATADIR_GET, &FEnumerator) != S_OK || !FEnumerator) {
        FEnumerator = nullptr;
        FDataObject = nullptr;
        throw EAssertionFailed(u"Cannot get the format enumerator");
    }
    FDataObject->AddRef();
}

TEnumFormats::~TEnumFormats() {
    if (FEnumerator) FEnumerator->Release();
    if (FDataObject) FDataObject->Release();
}

bool TEnumFormats::HasFormat(UINT ClipFormat) {
    if (!ClipFormat || FEnumerator->Reset() != S_OK) return false;
    FORMATETC F;
    ULONG Got = 0;
    FCount = 0;
    while (FEnumerator->Next(1, &F, &Got) == S_OK && Got == 1) {
        ++FCount;
        if (F.cfFormat == ClipFormat) return true;
    }
    return false;
}

bool TEnumFormats::Block(UINT ClipFormat, std::string& Bytes) {
    Bytes.clear();
    if (!HasFormat(ClipFormat)) return false;
    FORMATETC F;
    F.cfFormat = CLIPFORMAT(ClipFormat);
    F.tymed = TYMED_HGLOBAL;
    STGMEDIUM M;
    if (FDataObject->GetData(&F, &M) != S_OK) return false;
    bool Ok = false;
    if (M.tymed == TYMED_HGLOBAL && M.hGlobal) {
        if (const auto* P = static_cast<const char*>(GlobalLock(M.hGlobal))) {
            Bytes.assign(P, GlobalSize(M.hGlobal));
            GlobalUnlock(M.hGlobal);
            Ok = true;
        }
    }
    ReleaseStgMedium(&M);
    return Ok;
}

String TEnumFormats::Text() {
    std::string B;
    if (Block(CF_UNICODETEXT, B)) {
        String S;
        for (size_t I = 0; I + 1 < B.size(); I += 2) {
            Char C;
            std::memcpy(&C, B.data() + I, 2);
            if (!C) break;
            S += C;
        }
        return S;
    }
    if (Block(CF_TEXT, B)) return TEncoding::ANSI()->GetString(reinterpret_cast<const uint8_t*>(B.data()), strnlen(B.data(), B.size()));
    return String();
}

String TEnumFormats::RTF() {
    std::string B;
    if (!Block(CF_RTF(), B)) return String();
    // The block's own size bounds the text when another program left out the terminating zero.
    return TEncoding::ANSI()->GetString(reinterpret_cast<const uint8_t*>(B.data()), strnlen(B.data(), B.size()));
}

int TEnumFormats::GridColumn() {
    std::string B;
    if (!Block(CF_GRIDCOL(), B) || B.size() < 4) return -1;
    int32_t Col;
    std::memcpy(&Col, B.data(), 4);
    return Col;
}

std::unique_ptr<TMemoryStream> TEnumFormats::GridCells() {
    std::string B;
    if (!Block(CF_GRIDCELLS(), B) || B.size() < 8) return nullptr;
    uint32_t Size;
    std::memcpy(&Size, B.data(), 4);
    // The size field comes from another program: it must fit the block it came in.
    if (Size == 0 || uint64_t(Size) + 8 > B.size()) return nullptr;
    auto MS = std::make_unique<TMemoryStream>();
    MS->Write(B.data() + 8, Size);
    MS->Seek(0, soBeginning);
    return MS;
}

bool TEnumFormats::ReadFiles() {
    FFiles->Clear();
    std::string B;
    if (!Block(CF_HDROP, B)) return false;
    DROPFILES Header;
    if (B.size() < sizeof(Header)) return false;
    std::memcpy(&Header, B.data(), sizeof(Header));
    size_t Pos = Header.pFiles;
    while (Pos < B.size()) {
        String Name;
        if (Header.fWide) {
            for (; Pos + 1 < B.size(); Pos += 2) {
                Char C;
                std::memcpy(&C, B.data() + Pos, 2);
                if (!C) break;
                Name += C;
            }
            Pos += 2;
        } else {
            const size_t Start = Pos;
            while (Pos < B.size() && B[Pos]) ++Pos;
            Name = TEncoding::ANSI()->GetString(reinterpret_cast<const uint8_t*>(B.data()) + Start, Pos - Start);
            ++Pos;
        }
        if (Name.empty()) break;
        FFiles->Add(Name);
    }
    return FFiles->Count() > 0;
}

// ---- TKSGDropTarget

HRESULT TKSGDropTarget::QueryInterface(const IID& Iid, void** Object) {
    return Query(static_cast<IDropTarget*>(this), IID_IDropTarget, Iid, Object);
}

HRESULT TKSGDropTarget::DragEnter(IDataObject* Data, DWORD KeyState, POINTL Point, DWORD* Effect) {
    (void)Point;
    FDropFormats = TDropFormats();
    FOk = false;
    try {
        TEnumFormats E(Data);
        const bool Text = E.HasFormat(CF_UNICODETEXT) || E.HasFormat(CF_TEXT);
        if (Text) FDropFormats.Include(dfText);
        if (E.HasFormat(CF_HDROP)) FDropFormats.Include(dfFile);
        if (E.HasFormat(CF_GRIDCOL())) FDropFormats.Include(dfCol);
        if (E.HasFormat(CF_RTF())) FDropFormats.Include(dfRTF);
        if (E.HasFormat(CF_URL())) FDropFormats.Include(dfURL);
        if (E.HasFormat(CF_GRIDCELLS())) FDropFormats.Include(dfGridCells);
        FOk = (Text && AcceptText) || (FDropFormats.Contains(dfFile) && AcceptFiles) ||
              (FDropFormats.Contains(dfRTF) && RtfSwitch && AcceptText) || (FDropFormats.Contains(dfCol) && AcceptCols) ||
              (FDropFormats.Contains(dfURL) && AcceptURLs) || FDropFormats.Contains(dfGridCells);
    } catch (...) {
        FOk = false;
    }
    *Effect = FOk ? DropEffectFromKeys(KeyState, *Effect) : DROPEFFECT_NONE;
    DragMouseEnter();
    return S_OK;
}

HRESULT TKSGDropTarget::DragOver(DWORD KeyState, POINTL Point, DWORD* Effect) {
    DWORD E = FOk ? DropEffectFromKeys(KeyState, *Effect) : DROPEFFECT_NONE;
    bool Allow = E != DROPEFFECT_NONE;
    try {
        DragMouseMove(TPoint(Point.x, Point.y), Allow, FDropFormats);
    } catch (...) {
        Allow = false;
    }
    *Effect = Allow ? E : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT TKSGDropTarget::DragLeave() {
    DragMouseLeave();
    return S_OK;
}

HRESULT TKSGDropTarget::Drop(IDataObject* Data, DWORD KeyState, POINTL Point, DWORD* Effect) {
    if (!FOk) {
        *Effect = DROPEFFECT_NONE;
        return S_OK;
    }
    const TPoint Pt(Point.x, Point.y);
    const DWORD Taken = DropEffectFromKeys(KeyState, *Effect);
    // Nothing a drop does may escape into the drag's loop: a failure is a drop not taken.
    try {
        TEnumFormats E(Data);
        const int Col = FDropFormats.Contains(dfCol) ? E.GridColumn() : -1;
        if (FDropFormats.Contains(dfCol) && Col >= 0) {
            DropCol(Pt, Col);
        } else {
            std::unique_ptr<TMemoryStream> Cells = FDropFormats.Contains(dfGridCells) ? E.GridCells() : nullptr;
            if (Cells) DropStream(Pt, *Cells);
            else if (FDropFormats.Contains(dfRTF) && RtfSwitch) DropRTF(Pt, E.RTF());
            else if (FDropFormats.Contains(dfText)) DropText(Pt, E.Text());
            else if (FDropFormats.Contains(dfGridCells) && !FDropFormats.Contains(dfFile) && !FDropFormats.Contains(dfURL))
                throw EConvertError(u"The dropped grid cells are damaged");   // nothing else came with them
            if (FDropFormats.Contains(dfFile) && AcceptFiles && E.ReadFiles()) DropFiles(Pt, E.Files());
            if (FDropFormats.Contains(dfURL) && AcceptURLs) DropURL(Pt, E.Text());
        }
        *Effect = Taken;
    } catch (...) {
        *Effect = DROPEFFECT_NONE;
    }
    return S_OK;
}

// ---- TKSGDropSource

HRESULT TKSGDropSource::QueryInterface(const IID& Iid, void** Object) {
    return Query(static_cast<IDropSource*>(this), IID_IDropSource, Iid, Object);
}

HRESULT TKSGDropSource::QueryContinueDrag(BOOL EscapePressed, DWORD KeyState) {
    HRESULT R = S_OK;
    if (EscapePressed) {
        DragStopped();
        R = DRAGDROP_S_CANCEL;
    } else if (!(KeyState & DWORD(MK_LBUTTON))) {
        DragStopped();
        R = DRAGDROP_S_DROP;
    }
    QueryDrag();
    return R;
}

HRESULT TKSGDropSource::GiveFeedback(DWORD Effect) {
    FNoAccept = Effect == DROPEFFECT_NONE;
    CurrentEffect(Effect);
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

// ---- TSourceDataObject

TSourceDataObject::TSourceDataObject(const String& Text, const String& Rtf, int ColIdx, std::string Cells)
    : textdata(Text), rtfdata(Rtf), scolidx(ColIdx), memstr(std::move(Cells)) {}

HRESULT TSourceDataObject::QueryInterface(const IID& Iid, void** Object) {
    return Query(static_cast<IDataObject*>(this), IID_IDataObject, Iid, Object);
}

HRESULT TSourceDataObject::QueryGetData(FORMATETC* Format) {
    if (!Format || Format->dwAspect != DVASPECT_CONTENT || Format->tymed != TYMED_HGLOBAL) return DV_E_FORMATETC;
    const UINT F = Format->cfFormat;
    if (scolidx == -1 && (F == CF_TEXT || F == CF_UNICODETEXT)) return S_OK;
    if (scolidx == -1 && F == CF_RTF() && RtfSwitch) return S_OK;
    if (HasCells() && F == CF_GRIDCELLS()) return S_OK;
    if (scolidx != -1 && F == CF_GRIDCOL()) return S_OK;
    return DV_E_FORMATETC;
}

HRESULT TSourceDataObject::GetData(FORMATETC* Format, STGMEDIUM* Medium) {
    if (!Medium || QueryGetData(Format) != S_OK) return DV_E_FORMATETC;
    const UINT F = Format->cfFormat;
    std::string Bytes;
    if (F == CF_TEXT) {
        const std::vector<uint8_t> A = TEncoding::ANSI()->GetBytes(textdata);
        Bytes.assign(A.begin(), A.end());
        Bytes.push_back('\0');
    } else if (F == CF_UNICODETEXT) {
        Bytes.resize(textdata.size() * 2 + 2, '\0');
        std::memcpy(Bytes.data(), textdata.data(), textdata.size() * 2);
    } else if (F == CF_RTF()) {
        const std::vector<uint8_t> A = TEncoding::ANSI()->GetBytes(rtfdata);
        Bytes.assign(A.begin(), A.end());
        Bytes.push_back('\0');
    } else if (F == CF_GRIDCOL()) {
        const int32_t C = scolidx;
        Bytes.assign(reinterpret_cast<const char*>(&C), 4);
    } else {
        const uint32_t S = uint32_t(memstr.size());
        Bytes.assign(8, '\0');
        std::memcpy(Bytes.data(), &S, 4);
        Bytes += memstr;
    }
    HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, Bytes.size());
    if (!Mem) return DV_E_FORMATETC;
    std::memcpy(GlobalLock(Mem), Bytes.data(), Bytes.size());
    GlobalUnlock(Mem);
    Medium->tymed = TYMED_HGLOBAL;
    Medium->hGlobal = Mem;
    Medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT TSourceDataObject::GetCanonicalFormatEtc(FORMATETC* In, FORMATETC* Out) {
    (void)In;
    if (Out) Out->ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT TSourceDataObject::EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum) {
    if (!Enum) return E_POINTER;
    *Enum = nullptr;
    if (Direction != DATADIR_GET) return E_NOTIMPL;
    *Enum = new TSourceEnumFormatEtc(scolidx != -1, HasCells());
    return S_OK;
}

// ---- TSourceEnumFormatEtc

TSourceEnumFormatEtc::TSourceEnumFormatEtc(bool HasCol, bool HasGridCells, int Index)
    : FIndex(Index), FHasCol(HasCol), FHasGridCells(HasGridCells) {
    FFormats = {CF_TEXT, CF_UNICODETEXT, CF_RTF()};
    if (HasCol) FFormats = {CF_GRIDCOL()};   // a column drag carries nothing else
    if (HasGridCells) FFormats.push_back(CF_GRIDCELLS());
    if (!RtfSwitch && !HasCol) FFormats.erase(FFormats.begin() + 2);
}

HRESULT TSourceEnumFormatEtc::QueryInterface(const IID& Iid, void** Object) {
    return Query(static_cast<IEnumFORMATETC*>(this), IID_IEnumFORMATETC, Iid, Object);
}

HRESULT TSourceEnumFormatEtc::Next(ULONG Count, FORMATETC* Formats, ULONG* Fetched) {
    ULONG N = 0;
    while (N < Count && size_t(FIndex) < FFormats.size()) {
        FORMATETC F;
        F.cfFormat = CLIPFORMAT(FFormats[size_t(FIndex)]);
        F.ptd = nullptr;
        F.dwAspect = DVASPECT_CONTENT;
        F.lindex = -1;
        F.tymed = TYMED_HGLOBAL;
        Formats[N++] = F;
        ++FIndex;
    }
    if (Fetched) *Fetched = N;
    return N == Count ? S_OK : S_FALSE;
}

HRESULT TSourceEnumFormatEtc::Skip(ULONG Count) {
    FIndex += int(Count);
    if (size_t(FIndex) >= FFormats.size()) {
        FIndex = int(FFormats.size());
        return S_FALSE;
    }
    return S_OK;
}

HRESULT TSourceEnumFormatEtc::Reset() {
    FIndex = 0;
    return S_OK;
}

HRESULT TSourceEnumFormatEtc::Clone(IEnumFORMATETC** Enum) {
    if (!Enum) return E_POINTER;
    *Enum = new TSourceEnumFormatEtc(FHasCol, FHasGridCells, FIndex);
    return S_OK;
}

// ---- running a drag

namespace {
HRESULT RunDrag(TKSGDropSource* Source, TSourceDataObject* Data, DWORD AllowedEffects, DWORD& Effect) {
    HRESULT R = DoDragDrop(Data, Source, AllowedEffects, &Effect);
    Data->Release();
    if (Source->FNoAccept) return DRAGDROP_S_CANCEL;
    return R;
}
}  // namespace

HRESULT DragTextAndCells(TKSGDropSource* Source, const String& Text, const String& Rtf, DWORD& Effect,
                         DWORD AllowedEffects, const std::string& Cells) {
    return RunDrag(Source, new TSourceDataObject(Text, Rtf, -1, Cells), AllowedEffects, Effect);
}

HRESULT DragGridColumn(TKSGDropSource* Source, int Col, DWORD AllowedEffects, DWORD& Effect) {
    return RunDrag(Source, new TSourceDataObject(String(), String(), Col, std::string()), AllowedEffects, Effect);
}

}  // namespace Ksgdd
