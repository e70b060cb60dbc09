// The application's hint window kind.
#include "host/vcl/HintWindowClass.h"

namespace {
THintWindowClass& CurrentClass() {
    static THintWindowClass Class;
    return Class;
}
}  // namespace

void SetHintWindowClass(THintWindowClass Value) {
    CurrentClass() = std::move(Value);
    if (Application) {
        Application->CancelHint();
        delete Application->HintWindow();   // the next hint makes one of the new kind
    }
}

THintWindow* MakeHintWindow(TComponent* AOwner) {
    return CurrentClass() ? CurrentClass()(AOwner) : new THintWindow(AOwner);
}
