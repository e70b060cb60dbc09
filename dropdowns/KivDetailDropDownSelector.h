#pragma once
// What the detail and image picker dropdowns share: an item selector hosted in the popup and
// loaded at each opening, the selected index with the index of the opening, selections made by the
// dropdown itself (which must not close the popup), the page keys and the typed search with its
// 500 ms reset.
#include <functional>
#include <memory>
#include "dropdowns/KivItemSelector.h"
#include "host/vcl/ExtCtrls.h"

using TOnDrawSelectedItem = std::function<void(TObject* Sender, TCanvas* Canvas, TRect R)>;

class TKivSelectorDropDown : public TKivCustomDropDown {
public:
    explicit TKivSelectorDropDown(TComponent* AOwner);
    ~TKivSelectorDropDown() override;

    int ItemIndex() const { return FItemIndex; }
    virtual void SetItemIndex(int Value) = 0;
    TItemLayout Layout = ilCaptionRight;
    TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
    void SetItemAppearance(TItemAppearance* Value) { FItemAppearance->Assign(Value); }
    TNotifyEvent OnSelect;
    TOnDrawSelectedItem OnDrawSelectedImage;

    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    TKivCustomItemSelector* Selector() const { return FSelector; }
    String SearchText() const { return FSearch; }
    bool KeyTimerRunning() const { return FKeyTimer && FKeyTimer->Enabled(); }

    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    void SetComponentStyle(TQarnStyle AStyle) override;

protected:
    virtual int ItemCount() const = 0;
    // Replaces the selector's items by one per item of the dropdown.
    virtual void FillSelector() = 0;
    // Loads the selector as an opening does: settings, items, the selected item.
    void LoadSelector(int Columns);
    void CreateDropDownForm() override;
    void DoShowDropDown() override;
    void DoHideDropDown(bool Cancelled) override;
    // Runs Step as a selection of the dropdown's own: the list's selection does not close the popup.
    void Internally(const std::function<void()>& Step);
    // Page Up / Page Down over the list (loading it first when it is out of step with the items).
    void PageKey(bool Down);
    // Moves the list's index by Delta (0 when nothing is selected), scrolled into view.
    void ListStep(int Delta);
    // Adds the key's character to the search and looks it up in the list; starts the reset timer.
    void SearchKey(WORD Key);
    void ListItemSelected();
    bool PopupOpen() const { return FDropDownForm && FDropDownForm->Visible(); }

    TKivCustomItemSelector* FSelector = nullptr;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    int FItemIndex = -1;
    int FOldIndex = -1;
    bool FInternal = false;

private:
    std::unique_ptr<TTimer> FKeyTimer;
    String FSearch;
};
