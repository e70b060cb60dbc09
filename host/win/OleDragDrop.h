#pragma once
// OLE drag and drop: reference-counted interfaces for data objects, format enumerators, drop
// sources and drop targets, the drop target registry of windows and the modal drag (DoDragDrop).
// Inside the program on the headless desktop the drag runs its own modal loop over the host
// layer's mouse and key messages; on a real desktop it is carried by the desktop's drag and drop,
// so that text and files travel to and from other programs.
#include <atomic>
#include <cstdint>
#include <vector>
#include "host/win/WinClipboard.h"
#include "host/win/WinUser.h"

using HRESULT = int32_t;
using CLIPFORMAT = uint16_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002);
constexpr HRESULT E_POINTER = HRESULT(0x80004003);
constexpr HRESULT E_UNEXPECTED = HRESULT(0x8000FFFF);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000E);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = HRESULT(0x80040003);
constexpr HRESULT DV_E_FORMATETC = HRESULT(0x80040064);
constexpr HRESULT DV_E_TYMED = HRESULT(0x80040069);
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = HRESULT(0x80040100);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = HRESULT(0x80040101);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = HRESULT(0x80040102);
constexpr HRESULT DRAGDROP_S_DROP = 0x00040100;
constexpr HRESULT DRAGDROP_S_CANCEL = 0x00040101;
constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;
inline bool SUCCEEDED(HRESULT R) { return R >= 0; }
inline bool FAILED(HRESULT R) { return R < 0; }

constexpr DWORD DROPEFFECT_NONE = 0;
constexpr DWORD DROPEFFECT_COPY = 1;
constexpr DWORD DROPEFFECT_MOVE = 2;
constexpr DWORD DROPEFFECT_LINK = 4;
constexpr DWORD DROPEFFECT_SCROLL = 0x80000000;

constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD TYMED_FILE = 2;
constexpr DWORD TYMED_ISTREAM = 4;
constexpr DWORD TYMED_ISTORAGE = 8;
constexpr DWORD TYMED_GDI = 16;
constexpr DWORD TYMED_MFPICT = 32;
constexpr DWORD TYMED_ENHMF = 64;

constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD DVASPECT_THUMBNAIL = 2;
constexpr DWORD DVASPECT_ICON = 4;
constexpr DWORD DVASPECT_DOCPRINT = 8;

constexpr DWORD DATADIR_GET = 1;
constexpr DWORD DATADIR_SET = 2;

struct GUID {
    uint32_t Data1;
    uint16_t Data2, Data3;
    uint8_t Data4[8];
    bool operator==(const GUID&) const = default;
};
using IID = GUID;
extern const IID IID_IUnknown;
extern const IID IID_IDataObject;
extern const IID IID_IEnumFORMATETC;
extern const IID IID_IDropSource;
extern const IID IID_IDropTarget;

struct DVTARGETDEVICE;
struct FORMATETC {
    CLIPFORMAT cfFormat = 0;
    DVTARGETDEVICE* ptd = nullptr;
    DWORD dwAspect = DVASPECT_CONTENT;
    LONG lindex = -1;
    DWORD tymed = TYMED_HGLOBAL;
};

struct IUnknown {
    virtual HRESULT QueryInterface(const IID& Iid, void** Object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

struct STGMEDIUM {
    DWORD tymed = TYMED_NULL;
    HGLOBAL hGlobal = nullptr;
    IUnknown* pUnkForRelease = nullptr;
};
// Frees what a medium holds (its global block, or through its release object).
void ReleaseStgMedium(STGMEDIUM* Medium);

struct IEnumFORMATETC : IUnknown {
    virtual HRESULT Next(ULONG Count, FORMATETC* Formats, ULONG* Fetched) = 0;
    virtual HRESULT Skip(ULONG Count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumFORMATETC** Enum) = 0;
};

struct IAdviseSink;
struct IEnumSTATDATA;
struct IDataObject : IUnknown {
    virtual HRESULT GetData(FORMATETC* Format, STGMEDIUM* Medium) = 0;
    virtual HRESULT GetDataHere(FORMATETC* Format, STGMEDIUM* Medium) = 0;
    virtual HRESULT QueryGetData(FORMATETC* Format) = 0;
    virtual HRESULT GetCanonicalFormatEtc(FORMATETC* In, FORMATETC* Out) = 0;
    virtual HRESULT SetData(FORMATETC* Format, STGMEDIUM* Medium, BOOL Release) = 0;
    virtual HRESULT EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum) = 0;
    virtual HRESULT DAdvise(FORMATETC* Format, DWORD Flags, IAdviseSink* Sink, DWORD* Connection) = 0;
    virtual HRESULT DUnadvise(DWORD Connection) = 0;
    virtual HRESULT EnumDAdvise(IEnumSTATDATA** Enum) = 0;
};

struct IDropSource : IUnknown {
    // KeyState: MK_ flags of the buttons and modifier keys held.
    virtual HRESULT QueryContinueDrag(BOOL EscapePressed, DWORD KeyState) = 0;
    virtual HRESULT GiveFeedback(DWORD Effect) = 0;
};

struct POINTL {
    LONG x = 0, y = 0;
};
struct IDropTarget : IUnknown {
    // Point: screen coordinates. Effect: in, the effects the source allows; out, the one taken.
    virtual HRESULT DragEnter(IDataObject* Data, DWORD KeyState, POINTL Point, DWORD* Effect) = 0;
    virtual HRESULT DragOver(DWORD KeyState, POINTL Point, DWORD* Effect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* Data, DWORD KeyState, POINTL Point, DWORD* Effect) = 0;
};

// The block behind CF_HDROP: the names follow at byte offset pFiles, each zero-terminated, the
// list ending with an empty name; 2-byte characters when fWide.
struct DROPFILES {
    DWORD pFiles = sizeof(DROPFILES);
    POINT pt;
    BOOL fNC = FALSE;
    BOOL fWide = TRUE;
};

// A reference-counted object to derive interface implementations from: it deletes itself when
// its last reference goes. The destructor is virtual, so the deletion frees the whole object of
// the derived class; it is pure, so a bare TOleObject never exists and the compiler does not
// consider deleting one from inside a derived object.
class TOleObject {
public:
    ULONG DoAddRef() { return ++FRefCount; }
    ULONG DoRelease() {
        const ULONG N = --FRefCount;
        if (N == 0) delete this;
        return N;
    }

protected:
    virtual ~TOleObject() = 0;

private:
    std::atomic<ULONG> FRefCount{1};
};
inline TOleObject::~TOleObject() = default;

// Initialisation of the drag-and-drop services; counted, so every OleInitialize pairs with one
// OleUninitialize. S_OK the first time, S_FALSE when already initialised.
HRESULT OleInitialize(void* Reserved);
void OleUninitialize();

// Registers Target (which gets a reference) for Wnd and its children without a target of their
// own. DRAGDROP_E_INVALIDHWND for a window that does not exist, DRAGDROP_E_ALREADYREGISTERED
// when Wnd has one already.
HRESULT RegisterDragDrop(HWND Wnd, IDropTarget* Target);
// Drops the registration (and its reference). DRAGDROP_E_NOTREGISTERED when there was none.
HRESULT RevokeDragDrop(HWND Wnd);
// The target registered for the window or its nearest ancestor with one (no reference added).
IDropTarget* DropTargetOfWindow(HWND Wnd);

// Runs a drag of Data until the source ends it: DRAGDROP_S_DROP with *Effect the effect the
// target took, or DRAGDROP_S_CANCEL with *Effect DROPEFFECT_NONE (cancelled, or released where no
// target took it). OkEffects: the DROPEFFECT_ bits the source allows.
HRESULT DoDragDrop(IDataObject* Data, IDropSource* Source, DWORD OkEffects, DWORD* Effect);
// True while a drag of this program runs.
bool IsDragging();
// A picture for the next DoDragDrop (0xAARRGGBB pixels, rows from the top; HotSpot: the pointer
// relative to its top-left corner): a drag through the desktop shows it under the pointer. Taken
// by the next drag whichever way it runs.
void SetNextDragImage(int Width, int Height, const uint32_t* Pixels, POINT HotSpot);

// A data object over a fixed set of formats, each a global block copied out on request: the
// stand-in the host layer hands to targets for data that comes from the desktop, and a simple
// source for programs and tests. Text formats answer each other (CF_TEXT, CF_UNICODETEXT).
IDataObject* CreateBlockDataObject();
// Adds (or replaces) Format with a copy of Bytes; for the text formats, with the text (zero added).
void SetBlockData(IDataObject* Object, UINT Format, const void* Bytes, size_t Size);
void SetBlockText(IDataObject* Object, UINT Format, const String& Text);
// Adds CF_HDROP with the names as a wide DROPFILES block.
void SetBlockFiles(IDataObject* Object, const std::vector<String>& Files);
