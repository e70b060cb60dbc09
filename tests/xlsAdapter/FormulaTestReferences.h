#pragma once
// A small workbook around the formulas under test: sheet names, an EXTERNSHEET table that grows
// as formulas ask for entries, defined names, names of external books, add-in functions and the
// ARRAY and TABLE records of anchored formulas.
#include <map>
#include <utility>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUXlsReferencesIntf.h"
#include "xlsAdapter/qarnXlsMessages.h"

namespace xlstest {

class TFakeFormulaReferences : public TFormulaReferences {
public:
    struct TEntry {
        TExternBookKind Kind = ebLocal;
        String Book;
        int First = 0, Last = 0;            // local sheets (0xFFFF: deleted)
        String FirstName, LastName;         // external sheets
        std::vector<String> Names;          // names of an external book
    };
    std::vector<String> Sheets = {u"Sheet1", u"Sheet2", u"Sheet3"};
    std::vector<TEntry> Entries;
    std::vector<String> Names;              // defined names of this workbook
    std::vector<String> AddIns;             // add-in functions, names of the add-in book
    std::map<std::pair<int, int>, std::vector<uint8_t>> Arrays, Tables;

    TExternSheetNames GetExternSheet(int ExternSheet) override {
        const TEntry& E = Entry(ExternSheet);
        TExternSheetNames N;
        N.Kind = E.Kind;
        N.Book = E.Book;
        if (E.Kind == ebLocal) {
            N.Deleted = E.First == 0xFFFF || E.Last == 0xFFFF;
            if (!N.Deleted) {
                N.FirstSheet = Sheets.at(static_cast<size_t>(E.First));
                N.LastSheet = Sheets.at(static_cast<size_t>(E.Last));
            }
        } else if (E.Kind == ebExternal) {
            N.FirstSheet = E.FirstName;
            N.LastSheet = E.LastName;
        }
        return N;
    }
    String GetName(int ExternSheet, int NameIndex) override {
        const std::vector<String>& List = ExternSheet < 0                                ? Names
                                          : Entry(ExternSheet).Kind == ebLocal           ? Names
                                          : Entry(ExternSheet).Kind == ebAddIn           ? AddIns
                                                                                         : Entry(ExternSheet).Names;
        if (NameIndex < 0 || NameIndex >= static_cast<int>(List.size()))
            throw Exception(ErrPropertyIndexRange, {NameIndex, u"Name Index", 0, static_cast<int>(List.size()) - 1});
        return List[static_cast<size_t>(NameIndex)];
    }
    std::vector<uint8_t> ArrayFormula(int Row, int Col) override { return Record(Arrays, Row, Col); }
    std::vector<uint8_t> TableFormula(int Row, int Col) override { return Record(Tables, Row, Col); }

    bool FindSheet(const String& SheetName, int& SheetIndex) override {
        for (size_t I = 0; I < Sheets.size(); ++I)
            if (UpperCase(Sheets[I]) == UpperCase(SheetName)) {
                SheetIndex = static_cast<int>(I);
                return true;
            }
        SheetIndex = -1;
        return false;
    }
    int AddExternSheet(int FirstSheet, int LastSheet) override {
        for (size_t I = 0; I < Entries.size(); ++I)
            if (Entries[I].Kind == ebLocal && Entries[I].First == FirstSheet && Entries[I].Last == LastSheet)
                return static_cast<int>(I);
        TEntry E;
        E.First = FirstSheet;
        E.Last = LastSheet;
        Entries.push_back(E);
        return static_cast<int>(Entries.size()) - 1;
    }
    int AddExternBookSheet(const String& Book, const String& FirstSheet, const String& LastSheet) override {
        for (size_t I = 0; I < Entries.size(); ++I)
            if (Entries[I].Kind == ebExternal && Entries[I].Book == Book && Entries[I].FirstName == FirstSheet &&
                Entries[I].LastName == LastSheet)
                return static_cast<int>(I);
        TEntry E;
        E.Kind = ebExternal;
        E.Book = Book;
        E.FirstName = FirstSheet;
        E.LastName = LastSheet;
        Entries.push_back(E);
        return static_cast<int>(Entries.size()) - 1;
    }
    bool FindName(const String& Name, int& NameIndex) override { return Find(Names, Name, NameIndex); }
    bool FindExternName(int ExternSheet, const String& Name, int& NameIndex) override {
        TEntry& E = Entry(ExternSheet);
        return Find(E.Kind == ebLocal ? Names : E.Kind == ebAddIn ? AddIns : E.Names, Name, NameIndex);
    }
    bool FindAddInFunction(const String& Name, TAddInFunctionRef& Ref) override {
        if (!Find(AddIns, Name, Ref.NameIndex)) return false;
        Ref.IsExternName = true;
        Ref.ExternSheet = -1;
        for (size_t I = 0; I < Entries.size(); ++I)
            if (Entries[I].Kind == ebAddIn) Ref.ExternSheet = static_cast<int>(I);
        if (Ref.ExternSheet < 0) {
            TEntry E;
            E.Kind = ebAddIn;
            E.First = E.Last = 0xFFFE;
            Entries.push_back(E);
            Ref.ExternSheet = static_cast<int>(Entries.size()) - 1;
        }
        return true;
    }

private:
    TEntry& Entry(int ExternSheet) {
        if (ExternSheet < 0 || ExternSheet >= static_cast<int>(Entries.size()))
            throw Exception(ErrPropertyIndexRange,
                            {ExternSheet, u"Sheet Reference", 0, static_cast<int>(Entries.size()) - 1});
        return Entries[static_cast<size_t>(ExternSheet)];
    }
    static bool Find(const std::vector<String>& List, const String& Name, int& Index) {
        for (size_t I = 0; I < List.size(); ++I)
            if (UpperCase(List[I]) == UpperCase(Name)) {
                Index = static_cast<int>(I);
                return true;
            }
        return false;
    }
    static std::vector<uint8_t> Record(const std::map<std::pair<int, int>, std::vector<uint8_t>>& Map, int Row, int Col) {
        auto It = Map.find({Row, Col});
        if (It == Map.end()) throw Exception(ErrSharedFormulaNotFound);
        return It->second;
    }
};

}  // namespace xlstest
