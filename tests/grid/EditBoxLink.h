#pragma once
// An application's editor link for edCustom cells in the tests: a plain edit in the cell or on
// the popup form, handing its keys to the link.
#include "grid/edit/KivGridCustomEditor.h"
#include "host/vcl/StdCtrls.h"

namespace GridTests {
class TEditBoxLink : public TEditLink {
public:
    explicit TEditBoxLink(TComponent* AOwner) : TEditLink(AOwner) {}
    TEdit* Box = nullptr;
    TWinControl* GetEditControl() override { return Box; }
    void CreateEditor(TWinControl* AParent) override {
        if (!Box) {
            Box = new TEdit(AParent);
            Box->OnKeyDown = [this](TObject* S, WORD& Key, TShiftState Shift) { EditKeyDown(S, Key, Shift); };
        }
        Box->SetParent(AParent);
    }
    void DestroyEditor() override {
        delete Box;
        Box = nullptr;
    }
    String GetEditorValue() override { return Box ? Box->Text() : String(); }
    void SetEditorValue(const String& S) override {
        if (Box) Box->SetText(S);
    }
};
}  // namespace GridTests
