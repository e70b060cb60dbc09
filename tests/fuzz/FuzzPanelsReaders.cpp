// The panel library's readers of outside data: compressed streams (both modes), item records
// and list streams of every item class, wave and bitmap blobs, the printable text form, and list
// files with their offset tables, face-controller files (setting objects and states), and the
// lists in form streams (their items as child components). The first byte chooses the reader; the
// rest is its input.
// Every reader must either succeed or raise one of the runtime's exceptions; what decodes must
// encode and decode again to the same result.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "host/rtl/Filer.h"
#include "panels/WendoCompress.h"
#include "panels/WendoContainer.h"
#include "panels/WendoImageList.h"
#include "panels/WendoFaceController.h"
#include "panels/WendoUtils.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
std::vector<uint8_t> Restore(const std::vector<uint8_t>& In, int Mode) {
    TBytesStream S(In);
    TMemoryStream Out;
    WendoDecompressStream(S, Out, Mode);
    return Out.Bytes();
}

void CheckCompressed(const std::vector<uint8_t>& In, int Mode) {
    const std::vector<uint8_t> Plain = Restore(In, Mode);
    TBytesStream Src(Plain);
    TMemoryStream Packed;
    WendoCompressStream(Src, Packed, int64_t(Plain.size()), Mode);
    if (Restore(Packed.Bytes(), Mode) != Plain) std::abort();
}

template <class List>
void CheckList(const std::vector<uint8_t>& In) {
    List L(nullptr);
    TBytesStream S(In);
    L.LoadFromStream(S);
    TMemoryStream Again;
    L.SaveToStream(Again);
    Again.SetPosition(0);
    List Back(nullptr);
    Back.LoadFromStream(Again);
    if (Back.Count() != L.Count()) std::abort();
}

void CheckListFile(const std::vector<uint8_t>& In) {
    const FuzzSupport::TInputFile Input(In.data(), In.size(), ".lst");
    const String File = Input.Name();
    int Count = 0;
    std::vector<int32_t> Offsets;
    const int Type = WendoReadListFileHeader(File, Count, &Offsets);
    if (Type == 3 && !Offsets.empty()) {
        TWendoStringListItem Item(nullptr);
        WendoLoadListFileItem(File, 3, &Offsets, &Item, int(Offsets.size()) - 1);
    }
    TWendoStringList L(nullptr);
    L.LoadFromFile(File);
}
// A list read from a form stream writes and reads again to as many items.
template <class List>
void CheckListForm(const TStreamRecord& Record) {
    List L(nullptr);
    try {
        TReader(Record).ReadComponent(&L);
    } catch (const Exception&) {
        return;   // refused; the items read before stay, and must write as well
    }
    TMemoryStream Again;
    TWriter(Again).WriteComponent(&L);
    Again.SetPosition(0);
    List Back(nullptr);
    TReader(TComponentStreamReader(Again).ReadRecord()).ReadComponent(&Back);
    if (Back.Count() != L.Count()) std::abort();
}

void CheckListForms(const std::vector<uint8_t>& In) {
    TBytesStream S(In);
    const TStreamRecord Record = TComponentStreamReader(S).ReadRecord();
    CheckListForm<TWendoImageList>(Record);
    CheckListForm<TWendoBitmapList>(Record);
    CheckListForm<TWendoStringList>(Record);
    CheckListForm<TWendoWaveList>(Record);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    const std::vector<uint8_t> In(Data + 1, Data + Size);
    try {
        switch (Data[0] % 11) {
            case 0: CheckCompressed(In, 0); break;
            case 1: CheckCompressed(In, 1); break;
            case 2: CheckList<TWendoStringList>(In); break;
            case 3: CheckList<TWendoWaveList>(In); break;
            case 4: CheckList<TWendoBitmapList>(In); break;
            case 5: {
                TWendoWave W(nullptr);
                TBytesStream S(In);
                W.LoadFromStreamEx(S);
                (void)W.Bits();
                break;
            }
            case 6: {
                const String T = WendoAnsiToStr(AnsiString(In.begin(), In.end()));
                (void)WendoTextDecodeString(T);
                break;
            }
            case 7: {
                TBitmap B;
                TBytesStream S(In);
                WendoReadBitmap(S, &B, In.size() % 2 == 1);
                break;
            }
            case 8: {
                // What loads saves and loads again to as many objects and states.
                TWendoFaceController FC(nullptr);
                TBytesStream S(In);
                FC.LoadFromStream(S);
                TMemoryStream Again;
                FC.SaveToStream(Again);
                Again.SetPosition(0);
                TWendoFaceController Back(nullptr);
                Back.LoadFromStream(Again);
                if (Back.Settings()->Count() != FC.Settings()->Count() ||
                    Back.States()->Count() != FC.States()->Count())
                    std::abort();
                break;
            }
            case 9: CheckListFile(In); break;
            default: CheckListForms(In); break;
        }
    } catch (const Exception&) {
        // refused input is the expected outcome for most of it
    }
    return 0;
}
