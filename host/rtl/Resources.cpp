#include "host/rtl/Resources.h"
#include <algorithm>
#include <cstring>
#include "host/rtl/Strings.h"

namespace ResourcesImpl {
// Generated at build time from resources/ (see host/rtl/CMakeLists.txt).
extern const TEmbeddedResource Table[];
extern const size_t TableSize;
}

namespace {

String NameKey(const String& Name) {
    // "#12" is the number 12, which a file names as "12".
    if (Name.size() > 1 && Name[0] == u'#' &&
        std::all_of(Name.begin() + 1, Name.end(), [](Char C) { return C >= u'0' && C <= u'9'; }))
        return Name.substr(1);
    return Name;
}

}  // namespace

const TEmbeddedResource* FindEmbeddedResource(const String& Name, const String& Type) {
    String Key = NameKey(Name);
    for (size_t I = 0; I < ResourcesImpl::TableSize; ++I) {
        const TEmbeddedResource& R = ResourcesImpl::Table[I];
        if (AnsiSameText(R.Name, Key) && AnsiSameText(R.Type, Type)) return &R;
    }
    return nullptr;
}

String ResourceTypeName(int TypeId) {
    switch (TypeId) {
    case 1: return u"CURSOR";
    case 2: return u"BITMAP";
    case 3: return u"ICON";
    case 4: return u"MENU";
    case 5: return u"DIALOG";
    case 6: return u"STRING";
    case 10: return u"RCDATA";
    case 12: return u"GROUP_CURSOR";
    case 14: return u"GROUP_ICON";
    default: return u"#" + IntToStr(TypeId);
    }
}

std::vector<const TEmbeddedResource*> EmbeddedResources() {
    std::vector<const TEmbeddedResource*> R;
    for (size_t I = 0; I < ResourcesImpl::TableSize; ++I) R.push_back(&ResourcesImpl::Table[I]);
    return R;
}

TResourceStream::TResourceStream(const void* Instance, const String& ResName, const String& ResType)
    : FResource(FindEmbeddedResource(ResName, ResType)) {
    (void)Instance;
    if (!FResource) throw EResNotFound(u"Resource %s not found", {ResName});
}

TResourceStream::TResourceStream(const void* Instance, const String& ResName, int ResTypeId)
    : TResourceStream(Instance, ResName, ResourceTypeName(ResTypeId)) {}

int64_t TResourceStream::Read(void* Buffer, int64_t Count) {
    if (Count <= 0 || FPosition >= Size()) return 0;
    int64_t N = std::min(Count, Size() - FPosition);
    std::memcpy(Buffer, FResource->Data + FPosition, static_cast<size_t>(N));
    FPosition += N;
    return N;
}

int64_t TResourceStream::Write(const void*, int64_t) {
    throw EStreamError(u"Can't write to a read-only resource stream");
}

int64_t TResourceStream::Seek(int64_t Offset, TSeekOrigin Origin) {
    int64_t Base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : Size();
    FPosition = std::max<int64_t>(0, Base + Offset);
    return FPosition;
}

void TResourceStream::SetSize(int64_t) { throw EStreamError(u"Can't write to a read-only resource stream"); }
