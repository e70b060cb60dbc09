#pragma once
// The hint window that draws its text as markup, or, for a text in the wide cell encoding, as one
// line of that wide text. The grid uses it for its scroll and sizing hints and hands it to the
// application for cell hints that hold markup.
#include "host/vcl/Forms.h"

class TCustomImageList;
class TPictureContainer;

class THTMLHintWindow : public THintWindow {
public:
    explicit THTMLHintWindow(TComponent* AOwner);
    // The text's own extent at most MaxWidth wide, without the window's margins.
    TRect CalcHintRect(int MaxWidth, const String& Hint) override;
    // The window takes Rect's top-left corner and the size its text needs, kept on the monitor.
    void ActivateHint(const TRect& Rect, const String& Hint) override;
    // AData, when it is a grid, lends the window its images and picture container.
    void ActivateHintData(const TRect& Rect, const String& Hint, void* AData) override;

    TCustomImageList* Images() const { return FImages; }
    TPictureContainer* PictureContainer() const { return FPictureContainer; }
    int TextWidth() const { return FTextWidth; }
    int TextHeight() const { return FTextHeight; }

    // The font name wide-encoded hints are drawn in: the font of the grid that prepared the last
    // cell hint.
    static String& WideHintFontName();

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;

private:
    TSize MeasureText(const String& Hint, int MaxWidth);
    void DrawHintText(TCanvas* C, const String& Hint, const TRect& R, bool MeasureOnly, int& W, int& H);
    TCustomImageList* FImages = nullptr;
    TPictureContainer* FPictureContainer = nullptr;
    int FTextHeight = 0;
    int FTextWidth = 0;
    WideString FWideCaption;
};
