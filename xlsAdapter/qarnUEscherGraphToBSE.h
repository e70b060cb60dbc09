#pragma once
// Picture data of the access interface's kinds turned into blip store entries: the entry's fields,
// the MD5 digest that identifies the picture, and for metafiles the metafile header and the
// deflated data.
#include <memory>
#include "xlsAdapter/qarnUEscherRecords.h"

// A new, complete entry for the picture, with reference count 0. Its parent is the group's blip
// store, but it is not inserted there.
std::unique_ptr<TEscherBSERecord> ConvertGraphicToBSE(const ByteArray& Data, TXlsImgTypes DataType,
                                                      TEscherDwgGroupCache* aDwgGroupCache,
                                                      TEscherDwgCache* aDwgCache);

// The blip data of a metafile (WMF, EMF or unknown kind): the 34-byte metafile header and the
// picture deflated in the zlib format at level 9. "Wmf file is invalid" when the compressor fails.
ByteArray MetafileBlipData(const ByteArray& Data, TXlsImgTypes DataType);

// The picture that stands for no picture: a device-independent bitmap (no file header) of 1 by 1
// pixel, 1 bit per pixel, 2834 pixels per metre, palette white then black, pixel data zero:
// a 40-byte header, 8 bytes of palette and one 4-byte row, 52 bytes.
ByteArray EmptyBitmap();
