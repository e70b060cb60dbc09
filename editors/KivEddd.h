#pragma once
// Drag and drop of edit text: a data object carrying a dragged text, a drop source, a drop target
// base that tells its owner what was dropped and where, and a reader of the formats a dropped
// data object offers.
#include <memory>
#include "host/rtl/StringList.h"
#include "host/win/OleDragDrop.h"

namespace KivEddd {

// The clipboard format "Rich Text Format" (0 until a format reader registers it) and the switch
// that lets rich text travel (off: it is never offered or taken).
UINT RTFFormat();
bool RTFEnabled();
void SetRTFEnabled(bool Value);

// Reads the formats a data object offers and fetches text and file lists from it. The media it
// fetches are its own and are released when it goes.
class TEnumFormats {
public:
    explicit TEnumFormats(IDataObject* DataObject);
    ~TEnumFormats();
    TEnumFormats(const TEnumFormats&) = delete;
    TEnumFormats& operator=(const TEnumFormats&) = delete;

    bool Reset();
    bool Next();
    bool HasFormat(UINT ClipFormat);
    HGLOBAL Handle(DWORD Tymed);
    HGLOBAL GlobalHandle() { return Handle(TYMED_HGLOBAL); }
    // Text offered as CF_TEXT or CF_UNICODETEXT.
    bool HasText();
    bool HasFile();
    bool HasRTF();
    // The text, from CF_UNICODETEXT when offered (nothing lost), else from CF_TEXT.
    String Text();
    String RTF();
    // Reads the file list of the entry found by HasFile into Files; true when it is not empty.
    bool ReadFiles();
    TStringList* Files() const { return FFiles.get(); }

    int Count() const { return FCount; }
    bool Valid() const { return FValid; }
    const FORMATETC& FormatEtc() const { return FFormatEtc; }
    IDataObject* DataObject() const { return FDataObject; }
    void SetDataObject(IDataObject* Value);
    DWORD Aspect() const { return FFormatEtc.dwAspect; }
    void SetAspect(DWORD Value) { FFormatEtc.dwAspect = Value; }
    UINT Format() const { return FFormatEtc.cfFormat; }
    void SetFormat(UINT Value) { FFormatEtc.cfFormat = CLIPFORMAT(Value); }
    LONG Index() const { return FFormatEtc.lindex; }
    void SetIndex(LONG Value) { FFormatEtc.lindex = Value; }
    DWORD Medium() const { return FFormatEtc.tymed; }
    void SetMedium(DWORD Value) { FFormatEtc.tymed = Value; }

private:
    String TextOf(UINT ClipFormat);
    IDataObject* FDataObject = nullptr;
    IEnumFORMATETC* FEnumerator = nullptr;
    FORMATETC FFormatEtc;
    bool FValid = false;
    int FCount = 0;
    std::unique_ptr<TStringList> FFiles;
    std::vector<STGMEDIUM> FMedia;
};

// The drop target base: DropText, DropRTF and DropFiles tell what was dropped at a screen point;
// DragMouseMove may refuse a place.
class TKEDropTarget : public IDropTarget, public TOleObject {
public:
    TKEDropTarget() = default;
    HRESULT QueryInterface(const IID& Iid, void** Object) override;
    ULONG AddRef() override { return DoAddRef(); }
    ULONG Release() override { return DoRelease(); }
    HRESULT DragEnter(IDataObject* Data, DWORD KeyState, POINTL Point, DWORD* Effect) override;
    HRESULT DragOver(DWORD KeyState, POINTL Point, DWORD* Effect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* Data, DWORD KeyState, POINTL Point, DWORD* Effect) override;

protected:
    virtual void DropText(TPoint Pt, const String& S) { (void)Pt, (void)S; }
    virtual void DropRTF(TPoint Pt, const String& S) { (void)Pt, (void)S; }
    virtual void DropFiles(TPoint Pt, TStringList* Files) { (void)Pt, (void)Files; }
    virtual void DragMouseMove(TPoint Pt, bool& Allow) { (void)Pt, Allow = true; }
    // Whether dropped files are taken over; a target that takes none reports no effect for them,
    // so that a source moving files never discards them.
    virtual bool AcceptsFiles() const { return true; }
    bool FOk = false;

private:
    DWORD EffectFor(DWORD KeyState) const;
    bool FFilesOnly = false;
};

class TKEDropSource : public IDropSource, public TOleObject {
public:
    HRESULT QueryInterface(const IID& Iid, void** Object) override;
    ULONG AddRef() override { return DoAddRef(); }
    ULONG Release() override { return DoRelease(); }
    HRESULT QueryContinueDrag(BOOL EscapePressed, DWORD KeyState) override;
    HRESULT GiveFeedback(DWORD Effect) override;
    bool fNoAccept = false;
};

class TSourceDataObject : public IDataObject, public TOleObject {
public:
    TSourceDataObject(const String& stxt, const String& srtf) : textdata(stxt), rtfdata(srtf) {}
    HRESULT QueryInterface(const IID& Iid, void** Object) override;
    ULONG AddRef() override { return DoAddRef(); }
    ULONG Release() override { return DoRelease(); }
    HRESULT GetData(FORMATETC* Format, STGMEDIUM* Medium) override;
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT QueryGetData(FORMATETC* Format) override;
    HRESULT GetCanonicalFormatEtc(FORMATETC* In, FORMATETC* Out) override;
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return DV_E_FORMATETC; }
    HRESULT EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum) override;
    HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(IEnumSTATDATA** Enum) override;
    String textdata, rtfdata;
};

class TSourceEnumFormatEtc : public IEnumFORMATETC, public TOleObject {
public:
    explicit TSourceEnumFormatEtc(int Index = 0) : FIndex(Index) {}
    HRESULT QueryInterface(const IID& Iid, void** Object) override;
    ULONG AddRef() override { return DoAddRef(); }
    ULONG Release() override { return DoRelease(); }
    HRESULT Next(ULONG Count, FORMATETC* Formats, ULONG* Fetched) override;
    HRESULT Skip(ULONG Count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumFORMATETC** Enum) override;
    int Position() const { return FIndex; }

protected:
    int FIndex;
};

// Drags Text (and, with the switch on, rich text): the result of the drag, or DRAGDROP_S_CANCEL
// when the last place it was over took no effect.
HRESULT DragTextAndRTF(const String& Text, const String& RTF, DWORD AllowedEffects, DWORD& Effect);

}  // namespace KivEddd
