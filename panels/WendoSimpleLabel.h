#pragma once
// The library's label: a windowless control whose caption is drawn with a 3D text style (a shadow,
// relief, outline or extrusion) over whatever its parent painted, aligned in nine positions,
// optionally sized to its text.
#include <functional>
#include <memory>
#include "host/vcl/Controls.h"
#include "panels/WendoCaptions.h"
#include "panels/WendoGraphics.h"

enum TWendoLabelOption : uint8_t { loPathEllipsis, loEndEllipsis, loEditControl, loShowLabelHint };
using TWendoLabelOptions = Set<TWendoLabelOption>;
enum TWendoJumpModes : uint8_t { jmInternet, jmApplication, jmNone, jmCustom };

class TWendoTimer;

// How a label opens its jump target; the default is the library's URL opener. Only http, https
// and mailto addresses ever reach it.
extern std::function<bool(const String&)> WendoLabelOpenURL;

class TWendoSimpleLabel : public TGraphicControl {
public:
    explicit TWendoSimpleLabel(TComponent* AOwner);
    ~TWendoSimpleLabel() override;

    TWendoAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TWendoAlignment Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    bool ShowAccelChar() const { return FAccelChar; }
    void SetShowAccelChar(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TWendoLabelOptions Options() const { return FOptions; }
    void SetOptions(TWendoLabelOptions Value);
    TWendo3DCaption* Font3D() const { return FFont3D.get(); }
    void SetFont3D(TWendo3DCaption* Value) { FFont3D->Assign(Value); }

    // Jumps: a click opens Jump (or the caption when Jump is blank) as a web or mail address.
    const String& Jump() const { return FJump; }
    void SetJump(const String& Value) { FJump = Value; }
    TWendoJumpModes JumpMode() const { return FJumpMode; }
    void SetJumpMode(TWendoJumpModes Value);
    bool JumpUnderline() const { return FJumpUnderline; }
    void SetJumpUnderline(bool Value);
    TColor ActiveColor() const { return FActiveColor; }
    void SetActiveColor(TColor Value) { FActiveColor = Value; }
    TColor InActiveColor() const { return FInActiveColor; }
    void SetInActiveColor(TColor Value) { FInActiveColor = Value; }
    int Counter() const { return FCounter; }
    void ResetCounter();
    void Execute();
    void Click() override;
    // The text a jump opens.
    String JumpTarget() const;

    // Twinkling: the text shows for TwinkleVisible ms and hides (or shows in TwinkleColor) for
    // TwinkleInVisible ms.
    bool Twinkle() const { return FTwinkle; }
    void SetTwinkle(bool Value);
    int TwinkleVisible() const { return FTwinkleVisible; }
    void SetTwinkleVisible(int Value) { FTwinkleVisible = Value; }
    int TwinkleInVisible() const { return FTwinkleInVisible; }
    void SetTwinkleInVisible(int Value) { FTwinkleInVisible = Value; }
    TColor TwinkleColor() const { return FTwinkleColor; }
    void SetTwinkleColor(TColor Value) { FTwinkleColor = Value; }
    bool TwinkleVisiblePhase() const { return FTwinkleFlag; }

    // Sizes the label to its text (when AutoSize is set and the label is not aligned).
    void CorrectBounds();
    bool GetEmpty() const { return FTransparent && Caption().empty(); }

protected:
    void Paint() override;
    void Loaded() override;
    void DispatchMessage(TMessage& Message) override;
    void GetChange(TObject* Sender);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void TwinkleTick(TObject*);
    String FJump;
    TWendoJumpModes FJumpMode = jmNone;
    bool FJumpUnderline = true;
    TColor FActiveColor = clPurple;
    TColor FInActiveColor = clBlue;
    int FCounter = 0;
    bool FTwinkle = false;
    int FTwinkleVisible = 700, FTwinkleInVisible = 700;
    TColor FTwinkleColor = clNone;
    bool FTwinkleFlag = true;
    std::unique_ptr<TWendoTimer> FTwinkleTimer;
    UINT OptionFlags() const;
    std::unique_ptr<TWendo3DCaption> FFont3D;
    TWendoAlignment FAlignment = waTopLeft;
    TWendoLabelOptions FOptions;
    bool FAccelChar = true;
    bool FMultiLine = false;
    bool FAutoSize = true;
    bool FTransparent = true;
    bool FPainting = false;
};
