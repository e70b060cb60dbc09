// Rich hint content.
#include "grid/core/HintInfo.h"

TKivHintInfo::TKivHintInfo() : FNotes(std::make_unique<TStringList>()), FPicture(std::make_unique<TGDIPPicture>()) {}
TKivHintInfo::~TKivHintInfo() = default;

void TKivHintInfo::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TKivHintInfo*>(Source);
    if (!S) return;
    Title = S->Title;
    FNotes->Assign(S->FNotes.get());
    ShowHelp = S->ShowHelp;
    FPicture->Assign(S->FPicture.get());
    WideTitle = S->WideTitle;
    WideNotes = S->WideNotes;
}

bool TKivHintInfo::IsEmpty() const { return Title.empty() && FNotes->Text().empty(); }
