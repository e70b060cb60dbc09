#pragma once
// TKivGridWorkbook: a spreadsheet-like window of one grid and a row of sheet tabs along its bottom
// edge. The sheets are data: switching tabs stores everything the grid shows into the sheet being
// left (a binary grid stream plus positions and sizes) and refills the same grid from the sheet
// being entered.
#include <functional>
#include <memory>
#include "grid/core/IntList.h"
#include "grid/core/KivGrid.h"
#include "host/rtl/Classes.h"
#include "host/rtl/Streams.h"
#include "host/vcl/Controls.h"
#include "host/vcl/Graphics.h"
#include "host/vcl/Tabs.h"

class TKivGridWorkbook;

using TSheetChangeEvent = std::function<void(TObject* Sender, int NewSheet, bool& AllowChange)>;

class TGridSheet : public TCollectionItem {
public:
    explicit TGridSheet(TCollection* Collection);
    ~TGridSheet() override;

    // The sheet as a binary grid stream while another sheet is shown; empty = never stored, or
    // shown now (the grid holds it then).
    TMemoryStream* Data() const { return FData.get(); }
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }
    const String& Name() const { return FName; }
    void SetName(const String& Value);
    int Col = 0;
    int Row = 0;
    int LeftCol = 0;
    int TopRow = 0;
    TIntList* ColWidths() const { return FColWidths.get(); }
    TIntList* RowHeights() const { return FRowHeights.get(); }
    int SortColumn = -1;

    void Assign(TPersistent* Source) override;

protected:
    String GetDisplayName() const override { return FName; }

private:
    std::unique_ptr<TMemoryStream> FData;
    int FTag = 0;
    String FName;
    std::unique_ptr<TIntList> FColWidths;
    std::unique_ptr<TIntList> FRowHeights;
};

class TGridSheetCollection : public TCollection {
public:
    explicit TGridSheetCollection(TKivGridWorkbook* AOwner);

    TGridSheet* Add() { return static_cast<TGridSheet*>(TCollection::Add()); }
    TGridSheet* Insert(int Index) { return static_cast<TGridSheet*>(TCollection::Insert(Index)); }
    TGridSheet* GetItem(int Index) const { return static_cast<TGridSheet*>(Items(Index)); }
    void SetItem(int Index, TGridSheet* Value) { SetItems(Index, Value); }
    // Removes the sheets one by one through the workbook, so that its grid and tabs follow.
    void Clear();
    TPersistent* GetOwner() const override;

    TNotifyEvent OnChange;

protected:
    void Update(TCollectionItem* Item) override;

private:
    TKivGridWorkbook* FOwner;
};

class TTabLook : public TPersistent {
public:
    TTabLook();
    ~TTabLook() override;

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value);
    TColor SelectColor() const { return FSelectColor; }
    void SetSelectColor(TColor Value);
    TColor UnSelectColor() const { return FUnSelectColor; }
    void SetUnSelectColor(TColor Value);
    bool DitherBackground() const { return FDitherBackground; }
    void SetDitherBackground(bool Value);
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor Value);

    void Assign(TPersistent* Source) override;

    TNotifyEvent OnChange;

protected:
    void Changed();

private:
    bool FDitherBackground = true;
    TColor FSelectColor = clBtnFace;
    TColor FUnSelectColor = clWhite;
    TColor FBackgroundColor = clBtnFace;
    std::unique_ptr<TFont> FFont;
};

class TKivGridWorkbook : public TCustomControl {
public:
    explicit TKivGridWorkbook(TComponent* AOwner);
    ~TKivGridWorkbook() override;

    int ActiveSheet() const { return FActiveSheet; }
    void SetActiveSheet(int Index);
    TGridSheetCollection* Sheets() const { return FSheets.get(); }
    void SetSheets(TGridSheetCollection* Value);
    TTabLook* TabLook() const { return FTabLook.get(); }
    void SetTabLook(TTabLook* Value);
    String Version() const;
    void SetVersion(const String&) {}
    TTabSet* TabSet() const { return FTabSet; }
    // Creates the window first (outside form loading), so that the grid exists.
    TKivStringGrid* Grid();
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);

    // The grid the workbook made is renamed with it ("lista" has "listaGrid").
    void SetName(const String& NewName) override;

    void AddSheet(const String& SheetName);
    void InsertSheet(int Index, const String& SheetName);
    void RemoveSheet(int Index);

    TSheetChangeEvent OnSheetChange;

protected:
    virtual void EnsureActiveSheet(TObject* Sender);
    virtual TKivStringGrid* CreateGridOfClass();
    virtual int GetVersionNr() const { return 0x03030100; }

    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    void DispatchMessage(TMessage& Message) override;

private:
    void StoreActiveSheet();
    // After a failed switch: the sheet just stored is read back into the grid.
    void ShowStoredSheetAgain();
    void SetSheetSelection(int ACol, int ARow);
    void SyncTabs(TObject* Sender);
    void TabSetChange(TObject* Sender, int NewTab, bool& AllowChange);
    void TabLookChanged(TObject* Sender);
    void PaintFrame();

    TTabSet* FTabSet = nullptr;
    TKivStringGrid* FGrid = nullptr;
    int FActiveSheet = 0;
    bool FAutoCreated = false;
    bool FWinCreated = false;
    std::unique_ptr<TGridSheetCollection> FSheets;
    int FDefaultColCount = 0;
    int FDefaultRowCount = 0;
    int FDefaultRowHeight = 0;
    int FDefaultColWidth = 0;
    std::unique_ptr<TTabLook> FTabLook;
    int FBorderWidth = 1;
};
