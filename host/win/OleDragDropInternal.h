#pragma once
// What the drag-and-drop files of the windowing layer share.
#include <functional>
#include <string>
#include <vector>
#include "host/win/OleDragDrop.h"

#include "host/platform/PlatformDragDrop.h"

namespace OleImpl {
// Reads the bytes of one format; false when it cannot.
using TFormatReader = std::function<bool(UINT Format, std::string& Bytes)>;

IEnumFORMATETC* CreateFormatEnumerator(const std::vector<UINT>& Formats);
// A data object offering Formats whose bytes come from Reader until EndReaderDataObject.
IDataObject* CreateReaderDataObject(std::vector<UINT> Formats, TFormatReader Reader);
void EndReaderDataObject(IDataObject* Object);

std::string TextBytes(UINT Format, const String& Text);
String TextOfBytes(UINT Format, const std::string& Bytes);
std::string FileListBytes(const std::vector<String>& Files);
std::vector<String> FilesOfBytes(const std::string& Bytes);

// Whether drags go through the desktop (a real display) rather than the program's own loop.
bool UseDesktopDrag();
// Lets the desktop's drags over the program's windows reach their drop targets (once; real desktop only).
void InstallDesktopDropHandler();
HRESULT DesktopDrag(IDataObject* Data, IDropSource* Source, DWORD OkEffects, DWORD* Effect,
                    const Platform::TDragPicture* Picture);
}  // namespace OleImpl
