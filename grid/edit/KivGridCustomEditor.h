#pragma once
// TEditLink: an application's own editor for edCustom cells. A link derives from this class,
// makes its control in CreateEditor and moves values in and out of it; the grid drives it when
// such a cell is edited. The editor lives in the cell or, with esPopup, on a borderless
// stay-on-top form named "gridform" below the cell.
#include "host/vcl/Controls.h"
#include "host/vcl/Graphics.h"

class TKivStringGrid;
class TForm;
namespace KivGridEdit {
struct TOpenContext;
void OpenCustom(TKivStringGrid& G, const TOpenContext& C);
}

enum TEditStyle : uint8_t { esInplace, esPopup };

class TEditLink : public TComponent {
public:
    explicit TEditLink(TComponent* AOwner);
    ~TEditLink() override;

    TKivStringGrid* Grid() const { return FGrid; }
    TPoint EditCell() const { return FEditCell; }
    TEditStyle EditStyle = esInplace;
    int PopupWidth = 0;
    int PopupHeight = 0;
    bool AutoPopupWidth = false;
    int PopupLeft = -1;
    int PopupTop = -1;
    // Keys that stay in the editor instead of ending the edit.
    bool WantKeyLeftRight = false;
    bool WantKeyUpDown = false;
    bool WantKeyHomeEnd = false;
    bool WantKeyPriorNext = false;
    bool WantKeyReturn = false;
    bool WantKeyEscape = false;
    bool WantReturns = false;
    bool WantTabs = false;

    // Meant for the editor control's key-down event: ends the edit on a leaving key.
    virtual void EditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    virtual TWinControl* GetEditControl() { return nullptr; }
    virtual void CreateEditor(TWinControl* AParent) { (void)AParent; }
    virtual void DestroyEditor() {}
    virtual void SetFocus(bool Value);
    virtual void SetRect(TRect R);
    virtual void SetVisible(bool Value);
    virtual void SetProperties() {}
    virtual void SetCellProps(TColor AColor, TFont* AFont) { (void)AColor, (void)AFont; }
    virtual String GetEditorValue() { return String(); }
    virtual void SetEditorValue(const String& S) { (void)S; }

    // Suits the editor control's exit event.
    void EditExit(TObject* Sender);
    // The popup form's deactivation.
    void FormExit(TObject* Sender);
    void HideEditor();
    void RestoreWinProc();
    String GetCellValue();
    void SetCellValue(const String& S);
    // The popup form for esPopup, else the grid.
    TWinControl* GetParent();
    TForm* PopupForm() const { return FPopupForm; }
    bool Subclassed() const { return FSubclassed; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TKivStringGrid;
    friend void KivGridEdit::OpenCustom(TKivStringGrid& G, const KivGridEdit::TOpenContext& C);
    // The popup form at screen point P, sized PopupWidth by PopupHeight; made on first use.
    void ShowPopup(TPoint P);
    bool IsLeavingKey(WORD Key, TShiftState Shift) const;
    void ForcedExit();
    TKivStringGrid* FGrid = nullptr;
    TPoint FEditCell;
    TForm* FPopupForm = nullptr;
    bool FForcedExit = false;
    bool FSubclassed = false;
};
