#pragma once
// The class library's rich edit: a memo over the platform's rich edit control, with the
// character formats of the selection and of new text, rich text loaded and saved through streams,
// and the selection-change and size-request events.
#include "host/rtl/Streams.h"
#include "host/vcl/StdCtrls.h"
#include "host/win/WinRichEdit.h"

class TCustomRichEdit;

enum TAttributeType : uint8_t { atSelected, atDefaultText };

// Character formats of the selection (atSelected) or of the control's default text.
class TTextAttributes : public TPersistent {
public:
    TTextAttributes(TCustomRichEdit* AOwner, TAttributeType AType) : FRichEdit(AOwner), FType(AType) {}
    void Assign(TPersistent* Source) override;   // from a TFont or other attributes

    String Name();
    void SetName(const String& Value);
    int Size();                    // points
    void SetSize(int Value);
    int Height();                  // pixels
    void SetHeight(int Value);
    TColor Color();
    void SetColor(TColor Value);
    TFontStyles Style();
    void SetStyle(TFontStyles Value);
    // Which attributes the whole selection shares (CFM_ bits).
    DWORD ConsistentAttributes();

private:
    CHARFORMAT2W Get();
    void Set(CHARFORMAT2W& Format);
    TCustomRichEdit* FRichEdit;
    TAttributeType FType;
};

enum TNumberingStyle : uint8_t { nsNone, nsBullet };

// Paragraph formats of the paragraphs the selection touches (reading answers for the first of
// them). Indents are in points: FirstIndent is the first line's, LeftIndent that of the other
// lines relative to the first line, RightIndent from the right edge.
class TParaAttributes : public TPersistent {
public:
    explicit TParaAttributes(TCustomRichEdit* AOwner) : FRichEdit(AOwner) {}
    void Assign(TPersistent* Source) override;   // from other paragraph attributes

    TAlignment Alignment();
    void SetAlignment(TAlignment Value);
    int FirstIndent();
    void SetFirstIndent(int Value);
    int LeftIndent();
    void SetLeftIndent(int Value);
    int RightIndent();
    void SetRightIndent(int Value);
    TNumberingStyle Numbering();
    void SetNumbering(TNumberingStyle Value);

private:
    PARAFORMAT Get();
    void Set(DWORD Mask, PARAFORMAT& Format);
    TCustomRichEdit* FRichEdit;
};

class TCustomRichEdit : public TCustomMemo {
public:
    explicit TCustomRichEdit(TComponent* AOwner);
    ~TCustomRichEdit() override;

    TTextAttributes* SelAttributes() const { return FSelAttributes.get(); }
    void SetSelAttributes(TTextAttributes* Value) { FSelAttributes->Assign(Value); }
    TTextAttributes* DefAttributes() const { return FDefAttributes.get(); }
    void SetDefAttributes(TTextAttributes* Value) { FDefAttributes->Assign(Value); }
    TParaAttributes* Paragraph() const { return FParagraph.get(); }
    void SetParagraph(TParaAttributes* Value) { FParagraph->Assign(Value); }
    // Streams carry plain text instead of rich text.
    bool PlainText() const { return FPlainText; }
    void SetPlainText(bool Value) { FPlainText = Value; }
    // The whole content from or to a stream: rich text (RTF) unless PlainText. Damaged rich text
    // raises EInvalidOperation "Failed to load stream" and changes nothing.
    void LoadFromStream(TStream* Stream);
    void SaveToStream(TStream* Stream);

    TNotifyEvent OnSelectionChange;
    std::function<void(TObject* Sender, TRect& Rect)> OnResizeRequest;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWindowHandle(const TCreateParams& Params) override;
    void CreateWnd() override;
    void DispatchMessage(TMessage& Message) override;
    virtual void SelectionChange();
    virtual void RequestSize(const TRect& Rect);

private:
    std::unique_ptr<TTextAttributes> FSelAttributes;
    std::unique_ptr<TTextAttributes> FDefAttributes;
    std::unique_ptr<TParaAttributes> FParagraph;
    bool FPlainText = false;
};

class TRichEdit : public TCustomRichEdit {
public:
    explicit TRichEdit(TComponent* AOwner) : TCustomRichEdit(AOwner) {}
};
