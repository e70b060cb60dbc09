// The formula code's view of a workbook: sheets, books and names behind formula tokens.
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsReferences.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnXlsFormulaMessages.h"

namespace {

// The file format's built-in names, by their one-character code.
const char16_t* const BuiltInNames[] = {
    u"Consolidate_Area", u"Auto_Open",     u"Auto_Close",      u"Extract",     u"Database",
    u"Criteria",         u"Print_Area",    u"Print_Titles",    u"Recorder",    u"Data_Form",
    u"Auto_Activate",    u"Auto_Deactivate", u"Sheet_Title",   u"_FilterDatabase",
};
constexpr int BuiltInNameCount = sizeof(BuiltInNames) / sizeof(BuiltInNames[0]);
constexpr Word BuiltInNameFlag = 0x0020;
constexpr Word FunctionNameFlag = 0x0002;

bool Same(const String& A, const String& B) { return UpperCaseUnicode(A) == UpperCaseUnicode(B); }

}  // namespace

String BuiltInNameText(const String& Name) {
    if (Name.size() == 1 && Name[0] < BuiltInNameCount) return BuiltInNames[Name[0]];
    return Name;
}

String TSheetFormulaReferences::DefinedName(int Index) const {
    const TNameRecord* N = FGlobals.NameList().Items(Index);
    return (N->OptionFlags() & BuiltInNameFlag) ? BuiltInNameText(N->Name()) : N->Name();
}

TExternSheetNames TSheetFormulaReferences::GetExternSheet(int ExternSheet) {
    return FReferences.ExternSheetNames(ExternSheet, FGlobals);
}

String TSheetFormulaReferences::GetName(int ExternSheet, int NameIndex) {
    const String Raw = FReferences.GetName(ExternSheet, NameIndex, FGlobals);
    return FReferences.IsLocalEntry(ExternSheet) ? DefinedName(NameIndex) : Raw;
}

bool TSheetFormulaReferences::FindSheet(const String& SheetName, int& SheetIndex) {
    const String Wanted = UpperCaseUnicode(SheetName);
    for (int I = 0; I < FGlobals.SheetCount(); ++I)
        if (UpperCaseUnicode(FGlobals.GetSheetName(I)) == Wanted) {
            SheetIndex = I;
            return true;
        }
    SheetIndex = -1;
    return false;
}

int TSheetFormulaReferences::AddExternSheet(int FirstSheet, int LastSheet) {
    return FReferences.AddSheet(FGlobals.SheetCount(), FirstSheet, LastSheet);
}

int TSheetFormulaReferences::AddExternBookSheet(const String& Book, const String& FirstSheet, const String& LastSheet) {
    TSupBookRecordList& Books = FReferences.SupBooks();
    int BookIndex = -1;
    for (int I = 0; I < Books.Count() && BookIndex < 0; ++I) {
        const TSupBookRecord* B = Books.Items(I);
        if (!B->IsLocal() && !B->IsAddIn() && !B->BookName().empty() && Same(B->BookName(), Book)) BookIndex = I;
    }
    Word First = BookItself, Last = BookItself;
    if (BookIndex < 0) {
        std::vector<String> Sheets;
        if (!FirstSheet.empty()) Sheets.push_back(FirstSheet);
        if (!LastSheet.empty() && !Same(LastSheet, FirstSheet)) Sheets.push_back(LastSheet);
        BookIndex = Books.Add(TSupBookRecord::CreateExternal(Book, Sheets));
        if (!FirstSheet.empty()) First = Last = 0;
        if (Sheets.size() > 1) Last = 1;
    } else if (!FirstSheet.empty()) {
        const TSupBookRecord* B = Books.Items(BookIndex);
        const int F = B->FindSheetName(FirstSheet);
        const int L = LastSheet.empty() ? F : B->FindSheetName(LastSheet);
        if (F < 0) throw Exception(ErrInvalidSheet, {FirstSheet});
        if (L < 0) throw Exception(ErrInvalidSheet, {LastSheet});
        First = static_cast<Word>(F);
        Last = static_cast<Word>(L);
    }
    TExternRefList& Refs = FReferences.ExternRefs();
    for (int I = 0; I < Refs.Count(); ++I) {
        const TExternRef* E = Refs.Items(I);
        if (E->SupBookRecord == BookIndex && E->FirstSheet == First && E->LastSheet == Last) return I;
    }
    return Refs.Add(std::make_unique<TExternRef>(static_cast<Word>(BookIndex), First, Last));
}

bool TSheetFormulaReferences::FindDefinedName(const String& Name, int Sheet, int& NameIndex) const {
    const TNameRecordList& Names = FGlobals.NameList();
    for (int I = 0; I < Names.Count(); ++I)
        if (Names.Items(I)->RangeSheet() == Sheet && Same(DefinedName(I), Name)) {
            NameIndex = I;
            return true;
        }
    return false;
}

bool TSheetFormulaReferences::FindName(const String& Name, int& NameIndex) {
    return FindDefinedName(Name, FFormulaSheet, NameIndex) || FindDefinedName(Name, -1, NameIndex);
}

bool TSheetFormulaReferences::FindExternName(int ExternSheet, const String& Name, int& NameIndex) {
    if (FReferences.IsLocalEntry(ExternSheet)) {
        const int Sheet = FReferences.GetSheet(ExternSheet);
        return (Sheet >= 0 && FindDefinedName(Name, Sheet, NameIndex)) || FindDefinedName(Name, -1, NameIndex);
    }
    const TExternNameRecordList& Names = FReferences.Book(FReferences.Entry(ExternSheet).SupBookRecord).ExternNames();
    for (int I = 0; I < Names.Count(); ++I)
        if (Same(Names.Items(I)->Name(), Name)) {
            NameIndex = I;
            return true;
        }
    return false;
}

bool TSheetFormulaReferences::FindAddInFunction(const String& Name, TAddInFunctionRef& Ref) {
    const TSupBookRecordList& Books = FReferences.SupBooks();
    for (int B = 0; B < Books.Count(); ++B) {
        if (!Books.Items(B)->IsAddIn()) continue;
        const TExternNameRecordList& Names = Books.Items(B)->ExternNames();
        for (int I = 0; I < Names.Count(); ++I) {
            if (!Same(Names.Items(I)->Name(), Name)) continue;
            TExternRefList& Refs = FReferences.ExternRefs();
            int Entry = -1;
            for (int E = 0; E < Refs.Count() && Entry < 0; ++E)
                if (Refs.Items(E)->SupBookRecord == B) Entry = E;
            if (Entry < 0) Entry = Refs.Add(std::make_unique<TExternRef>(static_cast<Word>(B), BookItself, BookItself));
            Ref = TAddInFunctionRef{true, Entry, I};
            return true;
        }
    }
    const TNameRecordList& Names = FGlobals.NameList();
    for (int I = 0; I < Names.Count(); ++I)
        if ((Names.Items(I)->OptionFlags() & FunctionNameFlag) && Same(Names.Items(I)->Name(), Name)) {
            Ref = TAddInFunctionRef{false, 0, I};
            return true;
        }
    return false;
}
