#include "host/rtl/TextMeasure.h"

#include <atomic>

namespace {
std::atomic<ITextMeasurer*> GMeasurer{nullptr};
}

ITextMeasurer* TextMeasurer() { return GMeasurer.load(); }

void SetTextMeasurer(ITextMeasurer* Measurer) { GMeasurer.store(Measurer); }
