// RTF from outside (the clipboard, rich-text cells, files): the reader must take it or refuse it
// with a reason, never crash or run away. A document it takes is written as RTF again, and that
// must read back to the same text and the same bullets and numbering of its paragraphs.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "host/win/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
    RichText::TDocument Doc;
    String Error;
    const RichText::TFormat Default;
    if (!RichText::ReadRtf(Bytes, Default, Doc, Error)) {
        if (Error.empty()) std::abort();   // a refusal says why
        return 0;
    }
    if (Doc.Formats.size() != Doc.Text.size()) std::abort();
    RichText::TDocument Again;
    if (!RichText::ReadRtf(RichText::WriteRtf(Doc.Text, Doc.Formats, Doc.Paras), Default, Again, Error)) std::abort();
    // The writer leaves out control characters other than paragraph ends and tabs: they are no text.
    String Shown;
    for (Char C : Doc.Text)
        if (C >= 0x20 || C == u'\r' || C == u'\t') Shown += C;
    if (Again.Text != Shown) std::abort();
    if (Again.Paras.size() != Doc.Paras.size()) std::abort();
    for (size_t I = 0; I < Doc.Paras.size(); ++I) {
        const RichText::TParaFormat &A = Doc.Paras[I], &B = Again.Paras[I];
        if (A.Numbering != B.Numbering || A.NumberStyle != B.NumberStyle || A.NumberingStart != B.NumberingStart)
            std::abort();
    }
    return 0;
}
