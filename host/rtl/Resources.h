#pragma once
// Resources embedded at build time. Every file under resources/<type>/ (subfolders allowed) is a
// resource of type <TYPE> named after the file without its extension: resources/bitmap/CHECK.bmp
// is the resource "CHECK" of type "BITMAP". Names and types are compared without case; a name
// "#12" finds the resource named "12". Scripts and notes (.py, .sh, .md, README*) and the files of
// resources/tools/ are not embedded.
#include <cstddef>
#include <cstdint>
#include <vector>
#include "host/rtl/Streams.h"

struct TEmbeddedResource {
    const char16_t* Type;
    const char16_t* Name;
    const uint8_t* Data;
    size_t Size;
};

// The resource, or nullptr.
const TEmbeddedResource* FindEmbeddedResource(const String& Name, const String& Type);
// The platform's numbered resource types as names: 1 CURSOR, 2 BITMAP, 3 ICON, 4 MENU, 5 DIALOG,
// 6 STRING, 10 RCDATA, 12 GROUP_CURSOR, 14 GROUP_ICON; "#n" for any other number.
String ResourceTypeName(int TypeId);
std::vector<const TEmbeddedResource*> EmbeddedResources();

// A read-only stream over an embedded resource. Instance (the module handle) is accepted and
// ignored: the program is one module. EResNotFound "Resource %s not found" when there is none;
// writing raises EStreamError "Can't write to a read-only resource stream".
class TResourceStream : public TStream {
public:
    TResourceStream(const void* Instance, const String& ResName, const String& ResType);
    TResourceStream(const void* Instance, const String& ResName, int ResTypeId);

    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Size() override { return static_cast<int64_t>(FResource->Size); }
    void SetSize(int64_t NewSize) override;
    const uint8_t* Memory() const { return FResource->Data; }

private:
    const TEmbeddedResource* FResource;
    int64_t FPosition = 0;
};
