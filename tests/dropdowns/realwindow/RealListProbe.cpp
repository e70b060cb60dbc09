// A multi-column, grid, detail or image picker dropdown on a real X server; the first argument
// names the report file (RealPopupProbe.h tells what it reports), the second the dropdown
// ("multicolumn", "grid", "detail" or "image").
#include "dropdowns/KivDetailDropDown.h"
#include "dropdowns/KivGridDropDown.h"
#include "dropdowns/KivImagePickerDropDown.h"
#include "dropdowns/KivMultiColumnDropDown.h"
#include "host/rtl/Strings.h"
#include "RealPopupProbe.h"

namespace {
const char16_t* Fruits[][2] = {{u"Apple", u"red"}, {u"Apricot", u"orange"}, {u"Banana", u"yellow"}, {u"Cherry", u"red"}};

template <class D>
void FillRows(D* Drop) {
    Drop->Columns()->Add()->Header = u"Fruit";
    Drop->Columns()->Add()->Header = u"Colour";
    Drop->BeginUpdate();
    for (auto& F : Fruits) {
        auto* It = Drop->Items()->Add();
        It->Text()->Add(F[0]);
        It->Text()->Add(F[1]);
    }
    Drop->EndUpdate();
    Drop->SetItemIndex(0);
}
}  // namespace

int main(int Argc, char** Argv) {
    if (Argc < 3 || !ProbeReport::Open(Argv[1])) return 2;
    const std::string Kind = Argv[2];
    TForm* Form = RealPopupProbe::MakeForm(u"Lists", 420, 320);
    if (Kind == "multicolumn") {
        auto* M = new TKivMultiColumnDropDown(Form);
        FillRows(M);
        return RealPopupProbe::Run(Form, M, [M] { return StringToUtf8(M->GetText()); });
    }
    if (Kind == "grid") {
        auto* G = new TCustomKivGridDropDown(Form);
        FillRows(G);
        return RealPopupProbe::Run(Form, G, [G] { return StringToUtf8(G->GetText()); });
    }
    if (Kind == "detail") {
        auto* T = new TKivDetailDropDown(Form);
        for (auto& F : Fruits) {
            TDetailItem* It = T->Items()->Add();
            It->SetCaption(F[0]);
            It->Notes = String(u"<b>") + F[1] + u"</b> fruit";
        }
        T->ItemHeight = 36;
        T->DropDownColor = clWhite;
        T->SetItemIndex(0);
        return RealPopupProbe::Run(Form, T, [T] { return StringToUtf8(T->GetText()); });
    }
    TCustomImageList Images(16, 16);
    const TColor Colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x800080, 0x008080};
    for (TColor C : Colours) {
        TBitmap B(16, 16);
        B.Canvas()->Brush()->SetColor(C);
        B.Canvas()->FillRect(TRect(0, 0, 16, 16));
        Images.Add(&B, nullptr);
    }
    auto* P = new TKivImagePickerDropDown(Form);
    P->Images = &Images;
    P->Columns = 4;
    P->AddImagesFromImageList();
    return RealPopupProbe::Run(Form, P, [P] { return std::to_string(P->ItemIndex()); });
}
