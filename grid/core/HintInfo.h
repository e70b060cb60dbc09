#pragma once
// The content of a rich hint: a title, note lines and a picture.
#include <memory>
#include "drawing/GDIPicture.h"
#include "host/rtl/StringList.h"

class TKivHintInfo : public TPersistent {
public:
    TKivHintInfo();
    ~TKivHintInfo() override;
    void Assign(TPersistent* Source) override;
    // No title and no note text; the picture and the wide texts do not count.
    bool IsEmpty() const;

    TGDIPPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TGDIPPicture* Value) { FPicture->Assign(Value); }
    TStringList* Notes() const { return FNotes.get(); }
    void SetNotes(TStrings* Value) { FNotes->Assign(Value); }
    bool ShowHelp = false;
    String Title;
    WideString WideTitle;
    WideString WideNotes;

private:
    std::unique_ptr<TStringList> FNotes;
    std::unique_ptr<TGDIPPicture> FPicture;
};
