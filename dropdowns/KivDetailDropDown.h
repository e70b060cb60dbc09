#pragma once
// The detail dropdown: an editable dropdown whose popup lists items with a picture, a caption and
// notes (markup). The edit's text is the selected item's caption; typing completes it from the
// captions; arrows, pages, Home/End, the wheel and typed letters move through the items, with the
// popup open or closed.
#include "dropdowns/KivDetailDropDownSelector.h"

class TDetailItem : public TCollectionItem {
public:
    explicit TDetailItem(TCollection* Collection);
    ~TDetailItem() override;
    void Assign(TPersistent* Source) override;
    String Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    TPicture* Image() const { return FImage.get(); }
    void SetImage(TPicture* Value) { FImage->Assign(Value); }
    String Notes;
    int Tag = 0;
    TObject* ItemObject = nullptr;   // the application's, not owned

private:
    String FCaption;
    int FImageIndex = -1;
    std::unique_ptr<TPicture> FImage;
};

class TDetailItems : public TCollection {
public:
    explicit TDetailItems(TPersistent* AOwner);
    TPersistent* GetOwner() const override { return FOwner; }
    TDetailItem* Add() { return static_cast<TDetailItem*>(TCollection::Add()); }
    TDetailItem* Insert(int Index) { return static_cast<TDetailItem*>(TCollection::Insert(Index)); }
    TDetailItem* Items(int Index) const { return static_cast<TDetailItem*>(TCollection::Items(Index)); }
    // The first item whose caption equals AValue exactly (case-sensitive); -1 when none.
    int IndexOf(const String& AValue) const;
    TNotifyEvent OnChange;

protected:
    void Update(TCollectionItem* Item) override;

private:
    TPersistent* FOwner;
};

class TKivDetailDropDown : public TKivSelectorDropDown {
public:
    explicit TKivDetailDropDown(TComponent* AOwner);
    ~TKivDetailDropDown() override;

    TDetailItems* Items() const { return FItems.get(); }
    void SetItems(TDetailItems* Value) { FItems->Assign(Value); }
    void SetItemIndex(int Value) override;
    int ItemHeight = 22;
    TFont* CaptionFont() const { return FCaptionFont.get(); }
    void SetCaptionFont(TFont* Value) { FCaptionFont->Assign(Value); }
    TFont* NotesFont() const { return FNotesFont.get(); }
    void SetNotesFont(TFont* Value) { FNotesFont->Assign(Value); }
    bool MatchCase = false;

    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void Change() override;

protected:
    int ItemCount() const override { return FItems->Count(); }
    void FillSelector() override;
    void BeforeDropDown() override;
    void AdaptDropDownSize() override;
    void SelectNextItem() override;
    void SelectPreviousItem() override;
    void DispatchMessage(TMessage& Message) override;

private:
    void DrawRow(TCanvas* Canvas, TRect R, int Index);
    void RowSize(TSize& Size);
    void WheelStep(int Delta);
    std::unique_ptr<TDetailItems> FItems;
    std::unique_ptr<TFont> FCaptionFont;
    std::unique_ptr<TFont> FNotesFont;
    bool FCompletion = true;
};
