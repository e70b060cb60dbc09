// The lookup list's search: which entries match the typed text, what an accepted row writes.
#include <algorithm>
#include "editors/KivEdit.h"
#include "editors/KivEditPersist.h"
#include "host/rtl/Strings.h"

void TLookupSettings::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TLookupSettings*>(Source);
    if (!S) return;
    DisplayList->Assign(S->DisplayList.get());
    ValueList->Assign(S->ValueList.get());
    DisplayCount = S->DisplayCount;
    Color = S->Color;
    Enabled = S->Enabled;
    FNumChars = S->FNumChars;
    CaseSensitive = S->CaseSensitive;
    History = S->History;
    Multi = S->Multi;
    Separator = S->Separator;
    AcceptOnTab = S->AcceptOnTab;
    ShowValue = S->ShowValue;
}

std::vector<TLookupSettings::TMatch> TLookupSettings::Matches(const String& Value, bool FullTextSearch) const {
    String T = Value;
    if (Multi) {
        const size_t Last = Value.rfind(Separator);
        if (Last != String::npos) T = Value.substr(Last + 1);
    }
    std::vector<TMatch> Rows;
    if (Length(T) < FNumChars) return Rows;
    const String Needle = CaseSensitive ? T : AnsiUpperCase(T);
    for (int I = 0; I < DisplayList->Count(); ++I) {
        const String Entry = DisplayList->Strings(I);
        const String Hay = CaseSensitive ? Entry : AnsiUpperCase(Entry);
        const size_t At = Hay.find(Needle);
        if (At == String::npos || (!FullTextSearch && At != 0)) continue;
        String Text = Entry;
        if (ShowValue && I < ValueList->Count()) Text += u" (" + ValueList->Strings(I) + u")";
        Rows.push_back({Text, I});
    }
    std::stable_sort(Rows.begin(), Rows.end(), [](const TMatch& A, const TMatch& B) { return A.Text < B.Text; });
    return Rows;
}

String TLookupSettings::ChosenText(const TMatch& Row) const {
    return Row.Index >= 0 && Row.Index < ValueList->Count() ? ValueList->Strings(Row.Index) : Row.Text;
}

String TLookupSettings::AcceptedValue(const String& Value, const String& Chosen) const {
    if (!Multi) return Chosen;
    const size_t Last = Value.rfind(Separator);
    const String Head = Last == String::npos ? String() : Value.substr(0, Last + 1);
    return Head + Chosen + Separator;
}

void TKivEdit::AddToHistory() {
    if (!FLookup->Enabled || !FLookup->History) return;
    const String V = Trim(Text());
    if (!V.empty() && FLookup->DisplayList->IndexOf(V) < 0) FLookup->DisplayList->Add(V);
}
