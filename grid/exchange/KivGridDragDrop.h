#pragma once
// OLE drag and drop of grid data: a drop-target base that sorts what is dropped into text, rich
// text, grid cells, a grid column, files and URLs; a drop-source base; the data object a drag of
// the grid offers (text, rich text, a column index, grid cells) with its format enumerator; a
// reader of dropped data objects; the routines that run a drag; and the grid's own target and
// source. Everything dropped is data: files and URLs are never opened or run.
#include <memory>
#include "host/rtl/Classes.h"
#include "host/rtl/StringList.h"
#include "host/win/OleDragDrop.h"

class TKivStringGrid;
class TMemoryStream;

namespace Ksgdd {

enum TDropFormat : uint8_t { dfText, dfFile, dfCol, dfRTF, dfURL, dfGridCells };
using TDropFormats = Set<TDropFormat>;

// The registered formats ("Rich Text Format", "Grid Column", "TKivStringGrid Cells",
// "UniformResourceLocator"); registered on first use by either side of a drag.
UINT CF_RTF();
UINT CF_GRIDCOL();
UINT CF_GRIDCELLS();
UINT CF_URL();

// The switch that lets rich text be offered and taken (off at start-up).
void EnableRtfDrop(bool Value);
bool RtfDropEnabled();

// DROPEFFECT_MOVE unless Ctrl is held or move is not allowed; else DROPEFFECT_COPY.
DWORD DropEffectFromKeys(DWORD KeyState, DWORD Allowed);

// Reads a dropped data object. Every block is bounds-checked: a damaged block reads as absent.
class TEnumFormats {
public:
    explicit TEnumFormats(IDataObject* DataObject);
    ~TEnumFormats();
    TEnumFormats(const TEnumFormats&) = delete;
    TEnumFormats& operator=(const TEnumFormats&) = delete;
    bool HasFormat(UINT ClipFormat);
    String Text();
    String RTF();
    // -1 when absent or unreadable.
    int GridColumn();
    // The binary grid stream carried; null when absent or when the block's size field does not
    // match the block.
    std::unique_ptr<TMemoryStream> GridCells();
    // The dropped file names into Files; true when any.
    bool ReadFiles();
    TStringList* Files() const { return FFiles.get(); }
    int Count() const { return FCount; }
    IDataObject* DataObject() const { return FDataObject; }

private:
    // The bytes of one format (empty when it cannot be read).
    bool Block(UINT ClipFormat, std::string& Bytes);
    IDataObject* FDataObject = nullptr;
    IEnumFORMATETC* FEnumerator = nullptr;
    int FCount = 0;
    std::unique_ptr<TStringList> FFiles;
};

class TKSGDropTarget : public IDropTarget, public TOleObject {
public:
    HRESULT QueryInterface(const IID& Iid, void** Object) override;
    ULONG AddRef() override { return DoAddRef(); }
    ULONG Release() override { return DoRelease(); }
    HRESULT DragEnter(IDataObject* Data, DWORD KeyState, POINTL Point, DWORD* Effect) override;
    HRESULT DragOver(DWORD KeyState, POINTL Point, DWORD* Effect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* Data, DWORD KeyState, POINTL Point, DWORD* Effect) override;

    bool AcceptText = true;
    bool AcceptFiles = true;
    bool AcceptCols = false;
    bool AcceptURLs = true;
    TDropFormats DropFormats() const { return FDropFormats; }

protected:
    // Points are screen coordinates.
    virtual void DropText(TPoint Pt, const String& S) { (void)Pt, (void)S; }
    virtual void DropStream(TPoint Pt, TMemoryStream& MS) { (void)Pt, (void)MS; }
    virtual void DropCol(TPoint Pt, int Col) { (void)Pt, (void)Col; }
    virtual void DropRTF(TPoint Pt, const String& S) { (void)Pt, (void)S; }
    virtual void DropFiles(TPoint Pt, TStrings* Files) { (void)Pt, (void)Files; }
    virtual void DropURL(TPoint Pt, const String& S) { (void)Pt, (void)S; }
    virtual void DragMouseMove(TPoint Pt, bool& Allow, TDropFormats Formats) { (void)Pt, (void)Allow, (void)Formats; }
    virtual void DragMouseEnter() {}
    virtual void DragMouseLeave() {}
    bool FOk = false;
    TDropFormats FDropFormats;
};

class TKSGDropSource : public IDropSource, public TOleObject {
public:
    HRESULT QueryInterface(const IID& Iid, void** Object) override;
    ULONG AddRef() override { return DoAddRef(); }
    ULONG Release() override { return DoRelease(); }
    HRESULT QueryContinueDrag(BOOL EscapePressed, DWORD KeyState) override;
    HRESULT GiveFeedback(DWORD Effect) override;
    bool FNoAccept = false;

protected:
    virtual void DragStopped() {}
    virtual void CurrentEffect(DWORD Effect) { (void)Effect; }
    virtual void QueryDrag() {}
};

// The data a drag offers: text (8-bit and UTF-16), rich text (while the switch is on), a column
// index (-1: none) and a binary grid stream (empty: none).
class TSourceDataObject : public IDataObject, public TOleObject {
public:
    TSourceDataObject(const String& Text, const String& Rtf, int ColIdx, std::string Cells);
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
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
    String textdata, rtfdata;
    int scolidx = -1;
    std::string memstr;
    bool HasCells() const { return !memstr.empty(); }
};

class TSourceEnumFormatEtc : public IEnumFORMATETC, public TOleObject {
public:
    TSourceEnumFormatEtc(bool HasCol, bool HasGridCells, int Index = 0);
    HRESULT QueryInterface(const IID& Iid, void** Object) override;
    ULONG AddRef() override { return DoAddRef(); }
    ULONG Release() override { return DoRelease(); }
    HRESULT Next(ULONG Count, FORMATETC* Formats, ULONG* Fetched) override;
    HRESULT Skip(ULONG Count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumFORMATETC** Enum) override;

private:
    std::vector<UINT> FFormats;
    int FIndex;
    bool FHasCol, FHasGridCells;
};

// Runs a drag of text, rich text and grid cells (Cells: a binary grid stream, may be empty);
// DRAGDROP_S_CANCEL when the last place the drag was over took nothing.
HRESULT DragTextAndCells(TKSGDropSource* Source, const String& Text, const String& Rtf, DWORD& Effect,
                         DWORD AllowedEffects, const std::string& Cells);
// Runs a drag that carries only a column index.
HRESULT DragGridColumn(TKSGDropSource* Source, int Col, DWORD AllowedEffects, DWORD& Effect);

}  // namespace Ksgdd
