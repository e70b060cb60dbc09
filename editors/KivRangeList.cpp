// Range texts to integer lists and back.
#include "editors/KivRangeList.h"
#include <cstdio>
#include "editors/KivEdit.h"
#include "host/rtl/Strings.h"

void TRangeList::Add(int Value) {
    if (!InList(Value)) TList::Add(reinterpret_cast<void*>(intptr_t(Value)));
}

void TRangeList::AddMultiple(int Value, int Count) {
    for (int I = 0; I < Count; ++I) Add(Value + I);
}

bool TRangeList::InList(int Value) const {
    for (int I = 0; I < Count(); ++I)
        if (GetInteger(I) == Value) return true;
    return false;
}

void TRangeList::Show() const {
    for (int I = 0; I < Count(); ++I) std::fprintf(stderr, "%d\n", GetInteger(I));
}

bool TRangeList::AddRangeText(const String& Part) {
    const size_t Dash = Part.find(u'-');
    int A = 0, B = 0;
    if (!TryStrToInt(Trim(Part.substr(0, Dash)), A) || !TryStrToInt(Trim(Part.substr(Dash + 1)), B)) return false;
    for (int64_t V = A; V <= B; ++V) Add(int(V));
    return true;
}

bool TRangeList::StrToList(const String& Text) {
    Clear();
    bool Result = true;
    String S = Text;
    auto Number = [&](const String& Part) {
        int V = 0;
        if (TryStrToInt(Trim(Part), V)) Add(V);
        else Result = false;
    };
    while (!S.empty()) {
        const size_t Sep = S.find_first_of(u",;");
        if (Sep == String::npos) {
            if (S.find(u'-') != String::npos) Result = AddRangeText(S) && Result;
            else Number(S);
            S.clear();
            break;
        }
        const String Part = S.substr(0, Sep);
        const size_t Dash = S.find(u'-');
        if (Dash != String::npos && Dash < Sep) Result = AddRangeText(Part) && Result;
        else Number(Part);
        S.erase(0, Sep + 1);
    }
    return Result;
}

String TRangeList::ToRangeStr() {
    Sort([](void* A, void* B) {
        const intptr_t X = reinterpret_cast<intptr_t>(A), Y = reinterpret_cast<intptr_t>(B);
        return X > Y ? 1 : X < Y ? -1 : 0;
    });
    String Out;
    if (Count() == 0) return Out;
    auto Write = [&Out](int Start, int Last) {
        if (!Out.empty()) Out += u",";
        Out += Start == Last ? IntToStr(Start) : IntToStr(Start) + u"-" + IntToStr(Last);
    };
    int Start = GetInteger(0), Last = Start;
    for (int I = 1; I < Count(); ++I) {
        const int V = GetInteger(I);
        if (int64_t(V) != int64_t(Last) + 1) {
            Write(Start, Last);
            Start = V;
        }
        Last = V;
    }
    Write(Start, Last);
    return Out;
}

bool TKivEdit::RangeStrToList(TRangeList* List) { return List->StrToList(Text()); }

void TKivEdit::ListToRangeStr(TRangeList* List) { SetDisplayText(List->ToRangeStr()); }
