#pragma once
// The library's label: a windowless control whose caption is drawn with a 3D text style (a shadow,
// relief, outline or extrusion) over whatever its parent painted, aligned in nine positions,
// optionally sized to its text.
#include <memory>
#include "host/vcl/Controls.h"
#include "panels/WendoCaptions.h"
#include "panels/WendoGraphics.h"

enum TWendoLabelOption : uint8_t { loPathEllipsis, loEndEllipsis, loEditControl, loShowLabelHint };
using TWendoLabelOptions = Set<TWendoLabelOption>;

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

    // Sizes the label to its text (when AutoSize is set and the label is not aligned).
    void CorrectBounds();
    bool GetEmpty() const { return FTransparent && Caption().empty(); }

protected:
    void Paint() override;
    void Loaded() override;
    void DispatchMessage(TMessage& Message) override;
    void GetChange(TObject* Sender);

private:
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
