#pragma once
// The class library's masked edit: an edit whose text follows an edit mask. A mask is
// "positions;save-literals;blank": positions are L l (letter, required/optional), A a (letter or
// digit), C c (any character), 0 9 (digit), # (digit or sign), literals (others, or any after
// "\"), ":" and "/" (the locale's time and date separators), ">" and "<" (upper and lower case
// from here, "<>" neither) and a leading "!" (optional blanks trimmed from the start).
// Save-literals "0" keeps only the typed characters in Text; the blank character (default "_")
// marks empty positions while editing.
#include <vector>
#include "host/rtl/Exceptions.h"
#include "host/vcl/StdCtrls.h"

RTL_DECLARE_EXCEPTION(EDBEditError, Exception);
inline constexpr const char16_t SMaskEditErr[] = u"Invalid input value.  Use escape key to abandon changes";

// One position of a parsed mask.
struct TMaskPosition {
    Char Code = 0;         // the mask character, 0 for a literal
    Char Literal = 0;      // the literal shown
    bool Required = false;
    int Case = 0;          // 0 as typed, 1 upper, 2 lower
};

// The parsed mask: positions, whether literals are saved, the blank character.
struct TParsedMask {
    std::vector<TMaskPosition> Positions;
    bool SaveLiterals = true;
    Char Blank = u'_';
    bool Empty() const { return Positions.empty(); }
};
TParsedMask ParseEditMask(const String& Mask);
// Whether Ch may stand at a position (after case conversion, which the function applies).
bool MaskCharFits(const TMaskPosition& P, Char& Ch);
// Text placed into a mask: with save-literals Text holds the literals too, else only the
// characters of the editable positions, in order.
String FormatMaskText(const String& EditMask, const String& Value);

class TCustomMaskEdit : public TCustomEdit {
public:
    explicit TCustomMaskEdit(TComponent* AOwner);
    ~TCustomMaskEdit() override;

    String EditMask() const { return FEditMask; }
    void SetEditMask(const String& Value);
    bool IsMasked() const { return !FMask.Empty(); }
    // What the edit shows: literals and blank characters included.
    String EditText() const { return GetTextValue(); }
    void SetEditText(const String& Value);
    // Raises EDBEditError (and selects the first empty required position) when a required
    // position is empty.
    virtual void ValidateEdit();
    // The text as the mask saves it (Text of a masked edit).
    String MaskedText() const;
    void Clear();

protected:
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void DoExit() override;
    void DispatchMessage(TMessage& Message) override;
    void CreateWnd() override;
    String GetText() const override;
    void SetTextValue(const String& Value) override;
    // The window's own text (what the edit shows).
    String GetTextValue() const;

private:
    int NextEditable(int From, int Step) const;
    void Place(int Pos, Char Ch);
    void BlankRange(int From, int To);
    void Show(const String& Value, int Caret);
    String FEditMask;
    TParsedMask FMask;
};

class TMaskEdit : public TCustomMaskEdit {
public:
    explicit TMaskEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {}
};
