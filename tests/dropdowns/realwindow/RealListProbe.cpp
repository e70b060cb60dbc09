// A multi-column, grid, detail or image picker dropdown on a real X server; the first argument
// names the report file, the second the dropdown ("multicolumn", "grid", "detail" or "image"). It
// reports:
//   ready <x> <y> <fx> <fy>   screen point of the drop button's centre, and of the form's client origin
//   open <x> <y> <w> <h>      the popup's screen rectangle, after it painted
//   closed <accepted|cancelled> <value>
// It ends after a close, or after 40 seconds.
#include <cstdio>
#include <string>
#include "dropdowns/KivDetailDropDown.h"
#include "dropdowns/KivGridDropDown.h"
#include "dropdowns/KivImagePickerDropDown.h"
#include "dropdowns/KivMultiColumnDropDown.h"
#include "host/rtl/Strings.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"

namespace {
FILE* Out = nullptr;
void Report(const std::string& Line) {
    std::fputs((Line + "\n").c_str(), Out);
    std::fflush(Out);
}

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
    if (Argc < 3 || !(Out = std::fopen(Argv[1], "w"))) return 2;
    const std::string Kind = Argv[2];
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Lists");
    Form->SetBounds(100, 100, 420, 320);
    TKivCustomDropDown* D = nullptr;
    std::function<std::string()> Value;
    TCustomImageList Images(16, 16);
    if (Kind == "multicolumn") {
        auto* M = new TKivMultiColumnDropDown(Form);
        FillRows(M);
        Value = [M] { return StringToUtf8(M->GetText()); };
        D = M;
    } else if (Kind == "grid") {
        auto* G = new TCustomKivGridDropDown(Form);
        FillRows(G);
        Value = [G] { return StringToUtf8(G->GetText()); };
        D = G;
    } else if (Kind == "detail") {
        auto* T = new TKivDetailDropDown(Form);
        for (auto& F : Fruits) {
            TDetailItem* It = T->Items()->Add();
            It->SetCaption(F[0]);
            It->Notes = String(u"<b>") + F[1] + u"</b> fruit";
        }
        T->ItemHeight = 36;
        T->DropDownColor = clWhite;
        T->SetItemIndex(0);
        Value = [T] { return StringToUtf8(T->GetText()); };
        D = T;
    } else {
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
        Value = [P] { return std::to_string(P->ItemIndex()); };
        D = P;
    }
    D->SetBounds(20, 20, 200, 21);
    D->SetParent(Form);
    TTimer Shown(nullptr);
    Shown.SetInterval(1000);
    Shown.SetEnabled(false);
    Shown.OnTimer = [&](TObject*) {
        Shown.SetEnabled(false);
        RECT R;
        GetWindowRect(D->DropDownForm()->Handle(), &R);
        Report("open " + std::to_string(R.Left) + " " + std::to_string(R.Top) + " " + std::to_string(R.Width()) + " " +
               std::to_string(R.Height()));
    };
    D->OnDropDown = [&](TObject*, bool&) { Shown.SetEnabled(true); };
    D->OnDropUp = [&](TObject*, bool Cancelled) {
        Report(std::string("closed ") + (Cancelled ? "cancelled " : "accepted ") + Value());
        Application->Terminate();
    };
    Form->Show();
    TTimer Ready(nullptr);
    Ready.SetInterval(500);
    Ready.OnTimer = [&](TObject*) {
        Ready.SetEnabled(false);
        const TPoint P = D->Button()->ClientToScreen(TPoint(D->Button()->Width() / 2, D->Button()->Height() / 2));
        const TPoint F = Form->ClientToScreen(TPoint(0, 0));
        Report("ready " + std::to_string(P.X) + " " + std::to_string(P.Y) + " " + std::to_string(F.X) + " " +
               std::to_string(F.Y));
    };
    TTimer Limit(nullptr);
    Limit.SetInterval(40000);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    std::fclose(Out);
    return 0;
}
