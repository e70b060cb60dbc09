// Drag and drop of edit text: the format reader, the drop target base, the drop source and the
// data object of a dragged text.
#include "editors/KivEddd.h"
#include <cstring>
#include "host/rtl/Exceptions.h"
#include "host/rtl/Streams.h"
#include "host/rtl/UnitRegistry.h"
#include "host/win/Windows.h"

namespace KivEddd {
namespace {
UINT RtfFormatId = 0;
bool RtfSwitch = false;

const TUnitRegistration Unit("KivEddd", 700, [] {
    RtfFormatId = 0;
    RtfSwitch = false;
}, nullptr);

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
}  // namespace

UINT RTFFormat() { return RtfFormatId; }
bool RTFEnabled() { return RtfSwitch; }
void SetRTFEnabled(bool Value) { RtfSwitch = Value; }

// ---- TEnumFormats

TEnumFormats::TEnumFormats(IDataObject* DataObject) : FFiles(std::make_unique<TStringList>()) {
    SetDataObject(DataObject);
    RtfFormatId = RegisterClipboardFormatW(u"Rich Text Format");
}

TEnumFormats::~TEnumFormats() {
    for (STGMEDIUM& M : FMedia) ReleaseStgMedium(&M);
    if (FEnumerator) FEnumerator->Release();
    if (FDataObject) FDataObject->Release();
}

void TEnumFormats::SetDataObject(IDataObject* Value) {
    if (FEnumerator) FEnumerator->Release();
    if (FDataObject) FDataObject->Release();
    FEnumerator = nullptr;
    FDataObject = Value;
    if (!FDataObject) return;
    FDataObject->AddRef();
    if (FDataObject->EnumFormatEtc(DATADIR_GET, &FEnumerator) != S_OK || !FEnumerator) {
        FEnumerator = nullptr;
        throw EAssertionFailed(u"Cannot get the format enumerator");
    }
    Reset();
}

bool TEnumFormats::Reset() {
    FValid = false;
    FCount = 0;
    return FEnumerator && FEnumerator->Reset() == S_OK;
}

bool TEnumFormats::Next() {
    ++FCount;
    ULONG Got = 0;
    FValid = FEnumerator && FEnumerator->Next(1, &FFormatEtc, &Got) == S_OK && Got == 1;
    return FValid;
}

bool TEnumFormats::HasFormat(UINT ClipFormat) {
    if (!Reset()) return false;
    while (Next())
        if (FFormatEtc.cfFormat == ClipFormat) return true;
    return false;
}

HGLOBAL TEnumFormats::Handle(DWORD Tymed) {
    if (!FValid || (FFormatEtc.tymed & Tymed) != Tymed) return nullptr;
    FORMATETC F = FFormatEtc;
    F.tymed = Tymed;
    STGMEDIUM M;
    if (FDataObject->GetData(&F, &M) != S_OK) return nullptr;
    FMedia.push_back(M);   // released with the reader
    return M.hGlobal;
}

bool TEnumFormats::HasText() { return HasFormat(CF_UNICODETEXT) || HasFormat(CF_TEXT); }
bool TEnumFormats::HasFile() { return HasFormat(CF_HDROP); }
bool TEnumFormats::HasRTF() { return RtfFormatId != 0 && HasFormat(RtfFormatId); }

String TEnumFormats::TextOf(UINT ClipFormat) {
    if (!HasFormat(ClipFormat)) return String();
    HGLOBAL Mem = GlobalHandle();
    if (!Mem) return String();
    const auto* P = static_cast<const uint8_t*>(GlobalLock(Mem));
    const size_t Size = GlobalSize(Mem);
    String S;
    if (ClipFormat == CF_UNICODETEXT) {
        for (size_t I = 0; I + 1 < Size; I += 2) {
            Char C;
            std::memcpy(&C, P + I, 2);
            if (!C) break;
            S += C;
        }
    } else {
        size_t N = 0;
        while (N < Size && P[N]) ++N;
        S = TEncoding::ANSI()->GetString(P, N);
    }
    GlobalUnlock(Mem);
    return S;
}

String TEnumFormats::Text() { return HasFormat(CF_UNICODETEXT) ? TextOf(CF_UNICODETEXT) : TextOf(CF_TEXT); }

String TEnumFormats::RTF() { return RtfFormatId ? TextOf(RtfFormatId) : String(); }

bool TEnumFormats::ReadFiles() {
    FFiles->Clear();
    HGLOBAL Mem = GlobalHandle();
    if (!Mem) return false;
    const auto* P = static_cast<const uint8_t*>(GlobalLock(Mem));
    const size_t Size = GlobalSize(Mem);
    DROPFILES Header;
    if (Size >= sizeof(Header)) {
        std::memcpy(&Header, P, sizeof(Header));
        size_t Pos = Header.pFiles;
        while (Pos < Size) {
            String Name;
            if (Header.fWide) {
                for (; Pos + 1 < Size; Pos += 2) {
                    Char C;
                    std::memcpy(&C, P + Pos, 2);
                    if (!C) break;
                    Name += C;
                }
                Pos += 2;
            } else {
                size_t End = Pos;
                while (End < Size && P[End]) ++End;
                Name = TEncoding::ANSI()->GetString(P + Pos, End - Pos);
                Pos = End + 1;
            }
            if (Name.empty()) break;
            FFiles->Add(Name);
        }
    }
    GlobalUnlock(Mem);
    return FFiles->Count() > 0;
}

// ---- TKEDropTarget

HRESULT TKEDropTarget::QueryInterface(const IID& Iid, void** Object) {
    return Query<IDropTarget>(this, IID_IDropTarget, Iid, Object);
}

DWORD TKEDropTarget::EffectFor(DWORD KeyState) const {
    if (!FOk) return DROPEFFECT_NONE;
    if (FFilesOnly) return AcceptsFiles() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return (KeyState & DWORD(MK_CONTROL)) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

HRESULT TKEDropTarget::DragEnter(IDataObject* Data, DWORD KeyState, POINTL, DWORD* Effect) {
    bool Text = false, File = false, Rtf = false;
    try {
        TEnumFormats F(Data);
        Text = F.HasText();
        File = F.HasFile();
        Rtf = RtfSwitch && F.HasRTF();
    } catch (const Exception&) {
    }
    FOk = Text || File || Rtf;
    FFilesOnly = File && !Text && !Rtf;
    if (Effect) *Effect = EffectFor(KeyState);
    return S_OK;
}

HRESULT TKEDropTarget::DragOver(DWORD KeyState, POINTL Point, DWORD* Effect) {
    DWORD E = EffectFor(KeyState);
    bool Allow = true;
    DragMouseMove(TPoint(Point.x, Point.y), Allow);
    if (!Allow) E = DROPEFFECT_NONE;
    if (Effect) *Effect = E;
    return S_OK;
}

HRESULT TKEDropTarget::DragLeave() { return S_OK; }

HRESULT TKEDropTarget::Drop(IDataObject* Data, DWORD KeyState, POINTL Point, DWORD* Effect) {
    if (!FOk) {
        if (Effect) *Effect = DROPEFFECT_NONE;
        return S_OK;
    }
    const TPoint Pt(Point.x, Point.y);
    try {
        TEnumFormats F(Data);
        if (RtfSwitch && F.HasRTF()) DropRTF(Pt, F.RTF());
        else if (F.HasText()) DropText(Pt, F.Text());
        if (F.HasFile() && F.ReadFiles()) DropFiles(Pt, F.Files());
    } catch (const Exception&) {
    }
    if (Effect) *Effect = EffectFor(KeyState);
    return S_OK;
}

// ---- TKEDropSource

HRESULT TKEDropSource::QueryInterface(const IID& Iid, void** Object) {
    return Query<IDropSource>(this, IID_IDropSource, Iid, Object);
}

HRESULT TKEDropSource::QueryContinueDrag(BOOL EscapePressed, DWORD KeyState) {
    if (EscapePressed) return DRAGDROP_S_CANCEL;
    if (!(KeyState & DWORD(MK_LBUTTON))) return DRAGDROP_S_DROP;
    return S_OK;
}

HRESULT TKEDropSource::GiveFeedback(DWORD Effect) {
    fNoAccept = Effect == DROPEFFECT_NONE;
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

// ---- TSourceDataObject

HRESULT TSourceDataObject::QueryInterface(const IID& Iid, void** Object) {
    return Query<IDataObject>(this, IID_IDataObject, Iid, Object);
}

HRESULT TSourceDataObject::QueryGetData(FORMATETC* Format) {
    if (!Format) return E_POINTER;
    const bool Known = Format->cfFormat == CF_TEXT || Format->cfFormat == CF_UNICODETEXT ||
                       (RtfSwitch && RtfFormatId && Format->cfFormat == RtfFormatId);
    if (Format->dwAspect == DVASPECT_CONTENT && Known && Format->tymed == TYMED_HGLOBAL) return S_OK;
    return DV_E_FORMATETC;
}

HRESULT TSourceDataObject::GetData(FORMATETC* Format, STGMEDIUM* Medium) {
    if (!Medium) return E_POINTER;
    *Medium = STGMEDIUM();
    if (QueryGetData(Format) != S_OK) return DV_E_FORMATETC;
    std::vector<uint8_t> Bytes;
    if (Format->cfFormat == CF_UNICODETEXT) {
        Bytes.resize((textdata.size() + 1) * 2, 0);
        std::memcpy(Bytes.data(), textdata.data(), textdata.size() * 2);
    } else {
        Bytes = TEncoding::ANSI()->GetBytes(Format->cfFormat == CF_TEXT ? textdata : rtfdata);
        Bytes.push_back(0);
    }
    HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, Bytes.size());
    if (!Mem) return DV_E_FORMATETC;
    std::memcpy(GlobalLock(Mem), Bytes.data(), Bytes.size());
    GlobalUnlock(Mem);
    Medium->tymed = TYMED_HGLOBAL;
    Medium->hGlobal = Mem;
    return S_OK;
}

HRESULT TSourceDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* Out) {
    if (Out) Out->ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT TSourceDataObject::EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum) {
    if (!Enum) return E_POINTER;
    *Enum = nullptr;
    if (Direction != DATADIR_GET) return E_NOTIMPL;
    *Enum = new TSourceEnumFormatEtc(0);
    return S_OK;
}

HRESULT TSourceDataObject::EnumDAdvise(IEnumSTATDATA** Enum) {
    if (Enum) *Enum = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

// ---- TSourceEnumFormatEtc

HRESULT TSourceEnumFormatEtc::QueryInterface(const IID& Iid, void** Object) {
    return Query<IEnumFORMATETC>(this, IID_IEnumFORMATETC, Iid, Object);
}

HRESULT TSourceEnumFormatEtc::Next(ULONG Count, FORMATETC* Formats, ULONG* Fetched) {
    ULONG N = 0;
    while (N < Count && FIndex <= 2) {
        FORMATETC F;
        F.cfFormat = CLIPFORMAT(FIndex == 0 ? CF_TEXT : FIndex == 1 ? CF_UNICODETEXT : RtfFormatId);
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
    if (FIndex > 3) {
        FIndex = 3;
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
    *Enum = new TSourceEnumFormatEtc(FIndex);
    return S_OK;
}

// ---- the drag

HRESULT DragTextAndRTF(const String& Text, const String& RTF, DWORD AllowedEffects, DWORD& Effect) {
    auto* Source = new TKEDropSource();
    auto* Data = new TSourceDataObject(Text, RTF);
    HRESULT R = DoDragDrop(Data, Source, AllowedEffects, &Effect);
    if (Source->fNoAccept) R = DRAGDROP_S_CANCEL;
    Data->Release();
    Source->Release();
    return R;
}

}  // namespace KivEddd
