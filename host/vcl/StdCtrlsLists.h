#pragma once
// The class library's list controls over the platform's "LISTBOX" and "COMBOBOX" window
// classes: list boxes, check list boxes and combo boxes, with owner drawing through their
// canvas and events. Their items live in the window while it exists and are kept aside while
// it does not.
#include <functional>
#include <memory>
#include <vector>
#include "host/rtl/StringList.h"
#include "host/vcl/Controls.h"
#include "host/vcl/StdCtrls.h"
#include "host/win/WinListBox.h"

enum TOwnerDrawStateItem : uint8_t {
    odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight, odInactive, odNoAccel,
    odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit
};
using TOwnerDrawState = Set<TOwnerDrawStateItem>;
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

enum TComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
enum TListBoxStyle : uint8_t { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

// The owner-draw state of a platform item state (ODS_ bits).
TOwnerDrawState OwnerDrawState(UINT ItemState);

class TListControlItems;

// What list boxes and combo boxes share: the items kept in the window, owner drawing, the id
// their parent finds them by in WM_MEASUREITEM.
class TCustomListControl : public TWinControl {
public:
    explicit TCustomListControl(TComponent* AOwner);
    ~TCustomListControl() override;

    TStrings* Items() const;
    void SetItems(TStrings* Value);
    virtual int ItemIndex();
    virtual void SetItemIndex(int Value);
    void AddItem(const String& Item, TObject* AObject);
    void Clear();
    TCanvas* Canvas() const { return FCanvas.get(); }
    int ItemHeight();
    void SetItemHeight(int Value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void WndProc(TMessage& Message) override;
    void DispatchMessage(TMessage& Message) override;
    void CreateWnd() override;
    void DestroyHandle() override;
    // Draws one item: OnDrawItem when assigned, else the item's text on the highlight.
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
    virtual void MeasureItem(int Index, int& Height);
    virtual bool OwnerDrawn() const = 0;
    virtual bool VariableHeight() const = 0;
    // The platform's message numbers of this kind of list.
    virtual bool IsCombo() const = 0;
    // The items changed at Index (inserted: Count 1, deleted: Count -1, cleared: Index -1).
    virtual void ItemsChanged(int Index, int Count) { (void)Index; (void)Count; }
    int FItemHeight = 16;
    bool FSorted = false;

private:
    friend class TListControlItems;
    std::unique_ptr<TListControlItems> FItems;
    std::unique_ptr<TCanvas> FCanvas;
    int FControlId = 0;
    int FSavedIndex = -1;
};

// ---------------------------------------------------------------------------------------------
class TCustomListBox : public TCustomListControl {
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    int Count() { return Items()->Count(); }
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool Value);
    int TopIndex();
    void SetTopIndex(int Value);
    // The item at a client point; with Existing, -1 below the last item, else the count.
    int ItemAtPos(const TPoint& Pos, bool Existing);
    TRect ItemRect(int Index);

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWindowHandle(const TCreateParams& Params) override;
    void DispatchMessage(TMessage& Message) override;
    bool OwnerDrawn() const override { return FStyle != lbStandard; }
    bool VariableHeight() const override { return FStyle == lbOwnerDrawVariable; }
    bool IsCombo() const override { return false; }

private:
    TListBoxStyle FStyle = lbStandard;
    TBorderStyle FBorderStyle = bsSingle;
    bool FIntegralHeight = false;
};

class TListBox : public TCustomListBox {
public:
    explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

// A list box with a check box before each item: the space bar or a click on the box toggles it.
class TCheckListBox : public TCustomListBox {
public:
    explicit TCheckListBox(TComponent* AOwner);
    ~TCheckListBox() override;
    bool Checked(int Index) const { return State(Index) == cbChecked; }
    void SetChecked(int Index, bool Value) { SetState(Index, Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State(int Index) const;
    void SetState(int Index, TCheckBoxState Value);
    bool ItemEnabled(int Index) const;
    void SetItemEnabled(int Index, bool Value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    TNotifyEvent OnClickCheck;

protected:
    void DispatchMessage(TMessage& Message) override;
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    void ItemsChanged(int Index, int Count) override;
    virtual void ClickCheck();
    void Toggle(int Index);

private:
    struct TCheck {
        TCheckBoxState State = cbUnchecked;
        bool Enabled = true;
    };
    std::vector<TCheck> FChecks;
    bool FAllowGrayed = false;
};

// ---------------------------------------------------------------------------------------------
class TCustomComboBox : public TCustomListControl {
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    TComboBoxStyle Style() const { return FStyle; }
    virtual void SetStyle(TComboBoxStyle Value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value) { FDropDownCount = Value; }
    bool DroppedDown();
    void SetDroppedDown(bool Value);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    void SetItemIndex(int Value) override;
    int SelStart();
    void SetSelStart(int Value);
    int SelLength();
    void SetSelLength(int Value);
    String SelText();
    void SelectAll();
    // The focus is the combo's while its edit or list has it.
    bool Focused() const;
    // The parts of the platform's combo: its edit (null for a drop-down list) and its list.
    HWND EditHandle() const { return FEditHandle; }
    HWND ListHandle() const { return FListHandle; }

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWindowHandle(const TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyHandle() override;
    void DispatchMessage(TMessage& Message) override;
    bool OwnerDrawn() const override { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
    bool VariableHeight() const override { return FStyle == csOwnerDrawVariable; }
    bool IsCombo() const override { return true; }
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    // The messages of the combo's edit, before the platform's edit sees them: focus and keys
    // are the combo's.
    virtual void EditWndProc(TMessage& Message);
    WNDPROC FDefEditProc = nullptr;
    HWND FEditHandle = nullptr;
    HWND FListHandle = nullptr;

private:
    static LRESULT EditSubclass(HWND Wnd, UINT Msg, WPARAM W, LPARAM L);
    void AdjustDropDown();
    TComboBoxStyle FStyle = csDropDown;
    int FDropDownCount = 8;
    int FMaxLength = 0;
    TEditCharCase FCharCase = ecNormal;
};

class TComboBox : public TCustomComboBox {
public:
    explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};
