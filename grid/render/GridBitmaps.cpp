#include "grid/render/GridBitmaps.h"
#include <map>
#include <memory>

TBitmap* GridBitmapResource(const String& Name) {
    // Never freed: painting may run while static objects are being destroyed.
    static auto* Cache = new std::map<String, std::unique_ptr<TBitmap>>;
    auto It = Cache->find(Name);
    if (It == Cache->end()) {
        auto B = std::make_unique<TBitmap>();
        try {
            B->LoadFromResourceName(nullptr, Name);
            B->SetTransparent(true);
        } catch (const Exception&) {
            B.reset();
        }
        It = Cache->emplace(Name, std::move(B)).first;
    }
    return It->second.get();
}
