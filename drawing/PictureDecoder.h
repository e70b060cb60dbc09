#pragma once
// Decoding of a picture file's bytes into a picture of the class library: bitmaps, icons,
// metafiles, JPEG and PNG by the class library, GIF and the other raster formats through GDI+.
#include <memory>
#include <vector>
#include "host/vcl/Graphics.h"

// The decoded picture; null when no decoder reads the bytes.
std::unique_ptr<TPicture> DecodePictureBytes(const std::vector<uint8_t>& Data);
