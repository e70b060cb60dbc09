#pragma once
// The typed edit's lookup popup: a small top-most window under the caret holding the list of
// matching entries, which the edit's keys and a click on the list choose from.
#include "host/vcl/Forms.h"
#include "host/vcl/StdCtrlsLists.h"

// A list box that can claim the Tab key from the dialog handling.
class TListBoxTab : public TListBox {
public:
    explicit TListBoxTab(TComponent* AOwner) : TListBox(AOwner) {}
    bool HandleTab = false;

protected:
    void DispatchMessage(TMessage& Message) override;
};

class TListHintWindow : public THintWindow {
public:
    explicit TListHintWindow(TComponent* AOwner);
    TListBoxTab* ListControl() const { return FListControl; }
    void SetListControl(TListBoxTab* Value) { FListControl = Value; }
    bool Shown() const;

protected:
    void CreateParams(TCreateParams& Params) override;
    void DispatchMessage(TMessage& Message) override;

private:
    TListBoxTab* FListControl = nullptr;
};
