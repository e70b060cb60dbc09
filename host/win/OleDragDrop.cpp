// OLE drag and drop of the host layer: interface ids, media, the drop target registry, the
// block data object and the modal drag. How a drag reaches the desktop is in OleDesktopDrag.cpp.
#include "host/win/OleDragDrop.h"
#include <cstring>
#include "host/rtl/Streams.h"
#include <map>
#include <vector>
#include "host/win/OleDragDropInternal.h"
#include "host/win/Windows.h"

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IEnumFORMATETC = {0x00000103, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDropSource = {0x00000121, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDropTarget = {0x00000122, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

void ReleaseStgMedium(STGMEDIUM* Medium) {
    if (!Medium) return;
    if (Medium->pUnkForRelease) Medium->pUnkForRelease->Release();
    else if (Medium->tymed == TYMED_HGLOBAL && Medium->hGlobal) GlobalFree(Medium->hGlobal);
    *Medium = STGMEDIUM();
}

// ---- initialisation and the registry

namespace {
int OleInitCount = 0;

std::map<HWND, IDropTarget*>& Targets() {
    static std::map<HWND, IDropTarget*> T;
    return T;
}

// Registrations of windows that are gone are dropped (their references released).
void ForgetDeadWindows() {
    auto& T = Targets();
    for (auto It = T.begin(); It != T.end();) {
        if (!IsWindow(It->first)) {
            It->second->Release();
            It = T.erase(It);
        } else {
            ++It;
        }
    }
}
}  // namespace

HRESULT OleInitialize(void*) { return OleInitCount++ == 0 ? S_OK : S_FALSE; }

void OleUninitialize() {
    if (OleInitCount > 0) --OleInitCount;
}

HRESULT RegisterDragDrop(HWND Wnd, IDropTarget* Target) {
    if (!Target) return E_INVALIDARG;
    if (!IsWindow(Wnd)) return DRAGDROP_E_INVALIDHWND;
    ForgetDeadWindows();
    auto& T = Targets();
    if (T.count(Wnd)) return DRAGDROP_E_ALREADYREGISTERED;
    Target->AddRef();
    T[Wnd] = Target;
    OleImpl::InstallDesktopDropHandler();
    return S_OK;
}

HRESULT RevokeDragDrop(HWND Wnd) {
    auto& T = Targets();
    auto It = T.find(Wnd);
    if (It == T.end()) return DRAGDROP_E_NOTREGISTERED;
    IDropTarget* Target = It->second;
    T.erase(It);
    Target->Release();
    return S_OK;
}

IDropTarget* DropTargetOfWindow(HWND Wnd) {
    ForgetDeadWindows();
    auto& T = Targets();
    for (HWND W = Wnd; W && IsWindow(W); W = (GetWindowLongPtrW(W, GWL_STYLE) & WS_CHILD) ? GetParent(W) : nullptr) {
        auto It = T.find(W);
        if (It != T.end()) return It->second;
    }
    return nullptr;
}

// ---- the block data object

namespace OleImpl {

class TFormatEnum final : public IEnumFORMATETC, public TOleObject {
public:
    TFormatEnum(std::vector<FORMATETC> Formats, size_t Pos) : FFormats(std::move(Formats)), FPos(Pos) {}
    HRESULT QueryInterface(const IID& Iid, void** Object) override {
        if (!Object) return E_POINTER;
        if (Iid == IID_IUnknown || Iid == IID_IEnumFORMATETC) {
            *Object = static_cast<IEnumFORMATETC*>(this);
            AddRef();
            return S_OK;
        }
        *Object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return DoAddRef(); }
    ULONG Release() override { return DoRelease(); }
    HRESULT Next(ULONG Count, FORMATETC* Formats, ULONG* Fetched) override {
        ULONG N = 0;
        while (N < Count && FPos < FFormats.size()) Formats[N++] = FFormats[FPos++];
        if (Fetched) *Fetched = N;
        return N == Count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG Count) override {
        FPos += Count;
        if (FPos > FFormats.size()) {
            FPos = FFormats.size();
            return S_FALSE;
        }
        return S_OK;
    }
    HRESULT Reset() override {
        FPos = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumFORMATETC** Enum) override {
        if (!Enum) return E_POINTER;
        *Enum = new TFormatEnum(FFormats, FPos);
        return S_OK;
    }

private:
    std::vector<FORMATETC> FFormats;
    size_t FPos;
};

IEnumFORMATETC* CreateFormatEnumerator(const std::vector<UINT>& Formats) {
    std::vector<FORMATETC> F;
    for (UINT Format : Formats) {
        FORMATETC E;
        E.cfFormat = CLIPFORMAT(Format);
        F.push_back(E);
    }
    return new TFormatEnum(std::move(F), 0);
}

HGLOBAL BlockOf(const std::string& Bytes) {
    HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, Bytes.size());
    if (!Mem) return nullptr;
    if (!Bytes.empty()) {
        std::memcpy(GlobalLock(Mem), Bytes.data(), Bytes.size());
        GlobalUnlock(Mem);
    }
    return Mem;
}

std::string TextBytes(UINT Format, const String& Text) {
    if (Format == CF_UNICODETEXT) {
        std::string B((Text.size() + 1) * 2, '\0');
        std::memcpy(B.data(), Text.data(), Text.size() * 2);
        return B;
    }
    const std::vector<uint8_t> A = TEncoding::ANSI()->GetBytes(Text);
    std::string B(A.begin(), A.end());
    B.push_back('\0');
    return B;
}

String TextOfBytes(UINT Format, const std::string& Bytes) {
    if (Format == CF_UNICODETEXT) {
        String S(Bytes.size() / 2, u'\0');
        std::memcpy(S.data(), Bytes.data(), S.size() * 2);
        const size_t End = S.find(u'\0');
        return End == String::npos ? S : S.substr(0, End);
    }
    const size_t End = Bytes.find('\0');
    const size_t N = End == std::string::npos ? Bytes.size() : End;
    return TEncoding::ANSI()->GetString(reinterpret_cast<const uint8_t*>(Bytes.data()), N);
}

std::string FileListBytes(const std::vector<String>& Files) {
    DROPFILES Header;
    std::string B(sizeof(DROPFILES), '\0');
    std::memcpy(B.data(), &Header, sizeof(Header));
    for (const String& F : Files) B.append(reinterpret_cast<const char*>(F.c_str()), (F.size() + 1) * 2);
    B.append(2, '\0');
    return B;
}

std::vector<String> FilesOfBytes(const std::string& Bytes) {
    std::vector<String> Files;
    if (Bytes.size() < sizeof(DROPFILES)) return Files;
    DROPFILES Header;
    std::memcpy(&Header, Bytes.data(), sizeof(Header));
    size_t Pos = Header.pFiles;
    while (Pos < Bytes.size()) {
        String Name;
        if (Header.fWide) {
            for (; Pos + 1 < Bytes.size(); Pos += 2) {
                Char C;
                std::memcpy(&C, Bytes.data() + Pos, 2);
                if (!C) break;
                Name += C;
            }
            Pos += 2;
        } else {
            const size_t End = Bytes.find('\0', Pos);
            const size_t Stop = End == std::string::npos ? Bytes.size() : End;
            Name = TEncoding::ANSI()->GetString(reinterpret_cast<const uint8_t*>(Bytes.data()) + Pos, Stop - Pos);
            Pos = Stop + 1;
        }
        if (Name.empty()) break;
        Files.push_back(Name);
    }
    return Files;
}

// Formats in the order they were added, each with its bytes; or, for data from the desktop, a
// reader that fetches them while the drag event lasts.
class TBlockDataObject final : public IDataObject, public TOleObject {
public:
    HRESULT QueryInterface(const IID& Iid, void** Object) override {
        if (!Object) return E_POINTER;
        if (Iid == IID_IUnknown || Iid == IID_IDataObject) {
            *Object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *Object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return DoAddRef(); }
    ULONG Release() override { return DoRelease(); }

    HRESULT GetData(FORMATETC* Format, STGMEDIUM* Medium) override {
        if (!Medium) return E_POINTER;
        *Medium = STGMEDIUM();
        const HRESULT Q = QueryGetData(Format);
        if (Q != S_OK) return Q;
        std::string Bytes;
        if (!Read(Format->cfFormat, Bytes)) return DV_E_FORMATETC;
        HGLOBAL Mem = BlockOf(Bytes);
        if (!Mem) return E_OUTOFMEMORY;
        Medium->tymed = TYMED_HGLOBAL;
        Medium->hGlobal = Mem;
        return S_OK;
    }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT QueryGetData(FORMATETC* Format) override {
        if (!Format) return E_POINTER;
        if (Format->dwAspect != DVASPECT_CONTENT) return DV_E_FORMATETC;
        if (!(Format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
        return Has(Format->cfFormat) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC* Out) override {
        if (Out) Out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum) override {
        if (!Enum) return E_POINTER;
        *Enum = nullptr;
        if (Direction != DATADIR_GET) return E_NOTIMPL;
        *Enum = CreateFormatEnumerator(FOrder);
        return S_OK;
    }
    HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(IEnumSTATDATA** Enum) override {
        if (Enum) *Enum = nullptr;
        return OLE_E_ADVISENOTSUPPORTED;
    }

    void Put(UINT Format, std::string Bytes) {
        if (!FData.count(Format)) FOrder.push_back(Format);
        FData[Format] = std::move(Bytes);
    }
    void SetReader(std::vector<UINT> Formats, TFormatReader Reader) {
        FOrder = std::move(Formats);
        FReader = std::move(Reader);
    }
    void EndReading() { FReader = nullptr; }

private:
    bool Has(UINT Format) const {
        for (UINT F : FOrder)
            if (F == Format) return true;
        // The text formats answer each other.
        if (Format == CF_TEXT || Format == CF_UNICODETEXT)
            for (UINT F : FOrder)
                if (F == CF_TEXT || F == CF_UNICODETEXT) return true;
        return false;
    }
    bool Read(UINT Format, std::string& Bytes) {
        if (FReader) return FReader(Format, Bytes);
        if (auto It = FData.find(Format); It != FData.end()) {
            Bytes = It->second;
            return true;
        }
        const UINT Other = Format == CF_TEXT ? CF_UNICODETEXT : Format == CF_UNICODETEXT ? CF_TEXT : 0;
        if (auto It = FData.find(Other); Other && It != FData.end()) {
            Bytes = TextBytes(Format, TextOfBytes(Other, It->second));
            return true;
        }
        return false;
    }
    std::vector<UINT> FOrder;
    std::map<UINT, std::string> FData;
    TFormatReader FReader;
};

IDataObject* CreateReaderDataObject(std::vector<UINT> Formats, TFormatReader Reader) {
    auto* D = new TBlockDataObject();
    D->SetReader(std::move(Formats), std::move(Reader));
    return D;
}

void EndReaderDataObject(IDataObject* Object) { static_cast<TBlockDataObject*>(Object)->EndReading(); }

}  // namespace OleImpl

using namespace OleImpl;

IDataObject* CreateBlockDataObject() { return new TBlockDataObject(); }

void SetBlockData(IDataObject* Object, UINT Format, const void* Bytes, size_t Size) {
    static_cast<TBlockDataObject*>(Object)->Put(Format, std::string(static_cast<const char*>(Bytes), Size));
}

void SetBlockText(IDataObject* Object, UINT Format, const String& Text) {
    static_cast<TBlockDataObject*>(Object)->Put(Format, TextBytes(Format, Text));
}

void SetBlockFiles(IDataObject* Object, const std::vector<String>& Files) {
    static_cast<TBlockDataObject*>(Object)->Put(CF_HDROP, FileListBytes(Files));
}

// ---- the modal drag inside the program

namespace {
bool Dragging = false;
Platform::TDragPicture NextPicture;

DWORD KeyStateNow(DWORD Buttons) {
    DWORD K = Buttons;
    if (GetKeyState(VK_CONTROL) < 0) K |= DWORD(MK_CONTROL);
    if (GetKeyState(VK_SHIFT) < 0) K |= DWORD(MK_SHIFT);
    if (GetKeyState(VK_MENU) < 0) K |= 0x20;   // MK_ALT
    return K;
}

bool IsMouseMessage(UINT M) { return M >= WM_MOUSEFIRST && M <= WM_MOUSELAST; }

HRESULT LocalDrag(IDataObject* Data, IDropSource* Source, DWORD OkEffects, DWORD* Effect) {
    DWORD Buttons = DWORD(MK_LBUTTON);
    if (GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) < 0) Buttons = DWORD(MK_RBUTTON);
    POINT Pt{};
    GetCursorPos(&Pt);
    IDropTarget* Target = nullptr;
    DWORD Last = DROPEFFECT_NONE;
    bool Escape = false;

    auto Track = [&](DWORD KeyState) {
        IDropTarget* Now = DropTargetOfWindow(WindowFromPoint(Pt));
        DWORD E = OkEffects;
        const POINTL P{Pt.X, Pt.Y};
        if (Now != Target) {
            if (Target) {
                Target->DragLeave();
                Target->Release();
            }
            Target = Now;
            if (Target) {
                Target->AddRef();
                Target->DragEnter(Data, KeyState, P, &E);
            }
        } else if (Target) {
            Target->DragOver(KeyState, P, &E);
        }
        Last = Target ? (E & OkEffects) : DROPEFFECT_NONE;
        Source->GiveFeedback(Last);
    };
    auto Finish = [&](HRESULT Result, DWORD Taken) {
        if (Target) Target->Release();
        *Effect = Taken;
        return Result;
    };

    Track(KeyStateNow(Buttons));
    for (;;) {
        const HRESULT Q = Source->QueryContinueDrag(Escape ? TRUE : FALSE, KeyStateNow(Buttons));
        if (Q == DRAGDROP_S_DROP) {
            if (Target && Last != DROPEFFECT_NONE) {
                DWORD E = Last;
                Target->Drop(Data, KeyStateNow(Buttons), POINTL{Pt.X, Pt.Y}, &E);
                return Finish(DRAGDROP_S_DROP, E & OkEffects);
            }
            if (Target) Target->DragLeave();
            return Finish(DRAGDROP_S_DROP, DROPEFFECT_NONE);
        }
        if (Q != S_OK) {
            if (Target) Target->DragLeave();
            return Finish(Q == DRAGDROP_S_CANCEL ? DRAGDROP_S_CANCEL : Q, DROPEFFECT_NONE);
        }
        MSG M;
        if (!GetMessageW(&M, nullptr, 0, 0)) {
            PostQuitMessage(int(M.wParam));
            if (Target) Target->DragLeave();
            return Finish(DRAGDROP_S_CANCEL, DROPEFFECT_NONE);
        }
        if (IsMouseMessage(M.message) && M.message != WM_MOUSEWHEEL) {
            POINT P{GET_X_LPARAM(M.lParam), GET_Y_LPARAM(M.lParam)};
            ClientToScreen(M.hwnd, &P);
            Pt = P;
            Buttons = DWORD(M.wParam) & DWORD(MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
            if (M.message == WM_LBUTTONUP) Buttons &= ~DWORD(MK_LBUTTON);
            if (M.message == WM_RBUTTONUP) Buttons &= ~DWORD(MK_RBUTTON);
            if (M.message == WM_MOUSEMOVE) Track(KeyStateNow(Buttons));
            continue;
        }
        if (M.message == WM_KEYDOWN || M.message == WM_KEYUP || M.message == WM_SYSKEYDOWN || M.message == WM_SYSKEYUP) {
            if (M.message == WM_KEYDOWN && M.wParam == VK_ESCAPE) Escape = true;
            else Track(KeyStateNow(Buttons));
            continue;
        }
        if (M.message == WM_CHAR) continue;
        TranslateMessage(&M);
        DispatchMessageW(&M);
    }
}
}  // namespace

bool IsDragging() { return Dragging; }

void SetNextDragImage(int Width, int Height, const uint32_t* Pixels, POINT HotSpot) {
    NextPicture = Platform::TDragPicture();
    if (Width <= 0 || Height <= 0 || !Pixels || Width > 4096 || Height > 4096) return;
    NextPicture.Width = Width;
    NextPicture.Height = Height;
    NextPicture.Pixels.assign(Pixels, Pixels + size_t(Width) * size_t(Height));
    NextPicture.HotX = HotSpot.X;
    NextPicture.HotY = HotSpot.Y;
}

HRESULT DoDragDrop(IDataObject* Data, IDropSource* Source, DWORD OkEffects, DWORD* Effect) {
    if (!Data || !Source || !Effect) return E_INVALIDARG;
    if (Dragging) return E_UNEXPECTED;
    Dragging = true;
    Data->AddRef();
    Source->AddRef();
    const Platform::TDragPicture Picture = std::move(NextPicture);
    NextPicture = Platform::TDragPicture();
    HRESULT R;
    try {
        R = OleImpl::UseDesktopDrag()
                ? OleImpl::DesktopDrag(Data, Source, OkEffects, Effect, Picture.Width > 0 ? &Picture : nullptr)
                : LocalDrag(Data, Source, OkEffects, Effect);
    } catch (...) {
        Dragging = false;
        Data->Release();
        Source->Release();
        throw;
    }
    Dragging = false;
    Data->Release();
    Source->Release();
    // The button went up inside the drag: whoever tracked the press lets the mouse go.
    if (GetCapture()) ReleaseCapture();
    return R;
}
