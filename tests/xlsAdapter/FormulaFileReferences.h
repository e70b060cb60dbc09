#pragma once
// Test support: the formulas of a real workbook stream with what they need around them. The
// records of the stream are framed, the globals' BOUNDSHEET, SUPBOOK, EXTERNNAME, EXTERNSHEET
// and NAME records answer the formula code's questions (as the workbook model will), and every
// FORMULA record of the worksheets is listed with its sheet, cell and token bytes.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>
#include "host/rtl/Streams.h"
#include "tests/xlsAdapter/XlsRecordStreams.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsReferencesIntf.h"
#include "xlsAdapter/qarnUXlsTokenArray.h"

namespace xlstest {

class TFileFormulaReferences : public TFormulaReferences {
public:
    struct TFormula {
        int Sheet = 0, Row = 0, Col = 0;
        std::vector<uint8_t> Data;   // the FORMULA record's data: cce at 20, tokens from 22
    };
    struct TSupBook {
        TExternBookKind Kind = ebExternal;
        String Book;
        std::vector<String> SheetNames;
        std::vector<String> Names;
    };
    struct TEntry {
        int Book = 0, First = 0, Last = 0;
    };
    struct TName {
        String Text;
        int Sheet = 0;   // 1-based sheet of a local name, 0 for a global one
        bool Function = false;
    };

    std::vector<String> Sheets;
    std::vector<TSupBook> Books;
    std::vector<TEntry> Entries;
    std::vector<TName> Names;
    std::vector<TFormula> Formulas;
    std::map<std::pair<int, int>, std::vector<uint8_t>> Arrays, Tables, Shared;   // by (sheet * 65536 + row, col)
    int CurrentSheet = 0;   // the sheet whose formulas are parsed and rendered

    // Reads the "Workbook" stream of a file; false when it is no BIFF8 workbook the framing reads.
    bool Load(const std::filesystem::path& Path) {
        try {
            TMemoryStream Source;
            Source.LoadFromFile(Utf8ToString(Path.string()));
            TOle2File File(&Source);
            File.SelectStream(u"Workbook");
            auto Records = FrameAll(File);
            int Substream = -1;
            for (const auto& R : Records) {
                const uint8_t* D = R->DataSpan().data();
                const int Size = R->DataSize();
                if (R->Id == 0x0809) ++Substream;
                if (Substream == 0) Globals(R->Id, D, Size);
                else if (Substream > 0 && R->Id == recid::Formula && Size >= 22 && 22 + GetWord(D, 20) <= Size) {
                    Formulas.push_back({Substream - 1, GetWord(D, 0), GetWord(D, 2), std::vector<uint8_t>(D, D + Size)});
                } else if (Substream > 0 && R->Id == recid::ShrFmla && Size >= 10 && !Formulas.empty()) {
                    // Keyed by the cell of the formula it follows: the one the others point at.
                    const TFormula& Host = Formulas.back();
                    Shared[{Host.Sheet * 65536 + Host.Row, Host.Col}] = std::vector<uint8_t>(D, D + Size);
                } else if (Substream > 0 && (R->Id == recid::Array || R->Id == recid::Table) && Size >= 6) {
                    auto& Map = R->Id == recid::Array ? Arrays : Tables;
                    Map[{(Substream - 1) * 65536 + GetWord(D, 0), D[4]}] = std::vector<uint8_t>(D, D + Size);
                }
            }
            ExpandSharedFormulas();
            return !Sheets.empty();
        } catch (const Exception&) {
            return false;
        }
    }

    // ---- TFormulaReferences ----
    TExternSheetNames GetExternSheet(int ExternSheet) override {
        const TEntry& E = Entry(ExternSheet);
        const TSupBook& B = Book(E.Book);
        TExternSheetNames N;
        N.Kind = B.Kind;
        N.Book = B.Book;
        if (B.Kind == ebLocal && E.First == 0xFFFE) {
            // the workbook itself: its global names
        } else if (B.Kind == ebLocal) {
            N.Deleted = E.First >= static_cast<int>(Sheets.size()) || E.Last >= static_cast<int>(Sheets.size());
            if (!N.Deleted) {
                N.FirstSheet = Sheets[static_cast<size_t>(E.First)];
                N.LastSheet = Sheets[static_cast<size_t>(E.Last)];
            }
        } else if (B.Kind == ebExternal) {
            if (E.First < static_cast<int>(B.SheetNames.size())) N.FirstSheet = B.SheetNames[static_cast<size_t>(E.First)];
            if (E.Last < static_cast<int>(B.SheetNames.size())) N.LastSheet = B.SheetNames[static_cast<size_t>(E.Last)];
        }
        return N;
    }
    String GetName(int ExternSheet, int NameIndex) override {
        if (ExternSheet < 0 || Book(Entry(ExternSheet).Book).Kind == ebLocal) {
            if (NameIndex < 0 || NameIndex >= static_cast<int>(Names.size())) throw Exception(ErrPropertyIndexRange, {NameIndex, u"Name Index", 0, static_cast<int>(Names.size()) - 1});
            return Names[static_cast<size_t>(NameIndex)].Text;
        }
        const TSupBook& B = Book(Entry(ExternSheet).Book);
        if (NameIndex < 0 || NameIndex >= static_cast<int>(B.Names.size())) throw Exception(ErrPropertyIndexRange, {NameIndex, u"Name Index", 0, static_cast<int>(B.Names.size()) - 1});
        return B.Names[static_cast<size_t>(NameIndex)];
    }
    std::vector<uint8_t> ArrayFormula(int Row, int Col) override { return Find(Arrays, Row, Col); }
    std::vector<uint8_t> TableFormula(int Row, int Col) override { return Find(Tables, Row, Col); }

    bool FindSheet(const String& SheetName, int& SheetIndex) override {
        for (size_t I = 0; I < Sheets.size(); ++I)
            if (UpperCaseUnicode(Sheets[I]) == UpperCaseUnicode(SheetName)) {
                SheetIndex = static_cast<int>(I);
                return true;
            }
        return false;
    }
    int AddExternSheet(int FirstSheet, int LastSheet) override {
        for (size_t I = 0; I < Entries.size(); ++I)
            if (Book(Entries[I].Book).Kind == ebLocal && Entries[I].First == FirstSheet && Entries[I].Last == LastSheet)
                return static_cast<int>(I);
        int Local = -1;
        for (size_t I = 0; I < Books.size(); ++I)
            if (Books[I].Kind == ebLocal) Local = static_cast<int>(I);
        if (Local < 0) {
            Books.push_back(TSupBook{ebLocal, String(), {}, {}});
            Local = static_cast<int>(Books.size()) - 1;
        }
        Entries.push_back({Local, FirstSheet, LastSheet});
        return static_cast<int>(Entries.size()) - 1;
    }
    int AddExternBookSheet(const String& BookName, const String& FirstSheet, const String& LastSheet) override {
        for (size_t I = 0; I < Entries.size(); ++I) {
            const TSupBook& B = Book(Entries[I].Book);
            if (B.Kind != ebExternal || UpperCaseUnicode(B.Book) != UpperCaseUnicode(BookName)) continue;
            auto SheetOf = [&](int Index) {
                return Index < static_cast<int>(B.SheetNames.size()) ? B.SheetNames[static_cast<size_t>(Index)] : String();
            };
            if (UpperCaseUnicode(SheetOf(Entries[I].First)) == UpperCaseUnicode(FirstSheet) &&
                UpperCaseUnicode(SheetOf(Entries[I].Last)) == UpperCaseUnicode(LastSheet))
                return static_cast<int>(I);
        }
        throw Exception(u"No such external sheet: %s", {BookName});
    }
    bool FindName(const String& Name, int& NameIndex) override {
        for (int Pass = 0; Pass < 2; ++Pass)
            for (size_t I = 0; I < Names.size(); ++I)
                if (Names[I].Sheet == (Pass == 0 ? CurrentSheet + 1 : 0) && Same(Names[I].Text, Name)) {
                    NameIndex = static_cast<int>(I);
                    return true;
                }
        return false;
    }
    bool FindExternName(int ExternSheet, const String& Name, int& NameIndex) override {
        const TEntry& E = Entry(ExternSheet);
        const TSupBook& B = Book(E.Book);
        if (B.Kind == ebLocal) {
            for (size_t I = 0; I < Names.size(); ++I)
                if ((Names[I].Sheet == E.First + 1 || Names[I].Sheet == 0) && Same(Names[I].Text, Name)) {
                    NameIndex = static_cast<int>(I);
                    return true;
                }
            return false;
        }
        for (size_t I = 0; I < B.Names.size(); ++I)
            if (Same(B.Names[I], Name)) {
                NameIndex = static_cast<int>(I);
                return true;
            }
        return false;
    }
    bool FindAddInFunction(const String& Name, TAddInFunctionRef& Ref) override {
        for (size_t E = 0; E < Entries.size(); ++E) {
            const TSupBook& B = Book(Entries[E].Book);
            if (B.Kind != ebAddIn) continue;
            for (size_t I = 0; I < B.Names.size(); ++I)
                if (Same(B.Names[I], Name)) {
                    Ref = TAddInFunctionRef{true, static_cast<int>(E), static_cast<int>(I)};
                    return true;
                }
        }
        for (int Pass = 0; Pass < 2; ++Pass)
            for (size_t I = 0; I < Names.size(); ++I)
                if ((Pass == 1 || Names[I].Function) && Same(Names[I].Text, Name)) {
                    Ref = TAddInFunctionRef{false, 0, static_cast<int>(I)};
                    return true;
                }
        for (size_t E = 0; E < Entries.size(); ++E)
            for (size_t I = 0; I < Book(Entries[E].Book).Names.size(); ++I)
                if (Same(Book(Entries[E].Book).Names[I], Name)) {
                    Ref = TAddInFunctionRef{true, static_cast<int>(E), static_cast<int>(I)};
                    return true;
                }
        return false;
    }

private:
    // A formula whose only token points at a shared formula gets the shared tokens, made its own.
    void ExpandSharedFormulas() {
        for (TFormula& F : Formulas) {
            if (GetWord(F.Data.data(), 20) != 5 || F.Data[22] != 0x01) continue;
            auto It = Shared.find({F.Sheet * 65536 + GetWord(F.Data.data(), 23), GetWord(F.Data.data(), 25)});
            if (It == Shared.end()) continue;
            std::vector<uint8_t> Data(F.Data.begin(), F.Data.begin() + 20);
            Data.insert(Data.end(), It->second.begin() + 8, It->second.end());
            const int Cce = GetWord(Data.data(), 20);
            if (22 + Cce > static_cast<int>(Data.size())) continue;
            try {
                ArrangeTokensSharedFormula(Data.data(), 22, 22 + Cce, F.Row, F.Col);
            } catch (const Exception&) {
                continue;
            }
            F.Data = Data;
        }
    }

    static bool Same(const String& A, const String& B) { return UpperCaseUnicode(A) == UpperCaseUnicode(B); }
    TEntry& Entry(int Index) {
        if (Index < 0 || Index >= static_cast<int>(Entries.size())) throw Exception(ErrPropertyIndexRange, {Index, u"Sheet Reference", 0, static_cast<int>(Entries.size()) - 1});
        return Entries[static_cast<size_t>(Index)];
    }
    TSupBook& Book(int Index) {
        if (Index < 0 || Index >= static_cast<int>(Books.size())) throw Exception(ErrPropertyIndexRange, {Index, u"idx", 0, static_cast<int>(Books.size()) - 1});
        return Books[static_cast<size_t>(Index)];
    }
    std::vector<uint8_t> Find(const std::map<std::pair<int, int>, std::vector<uint8_t>>& Map, int Row, int Col) const {
        auto It = Map.find({CurrentSheet * 65536 + Row, Col});
        if (It == Map.end()) throw Exception(ErrSharedFormulaNotFound);
        return It->second;
    }

    static String DecodeBookPath(const String& Raw) {
        if (Raw.empty() || Raw[0] == 2) return String();
        if (Raw[0] != 1) return Raw;
        String R;
        for (size_t I = 1; I < Raw.size(); ++I) {
            const char16_t C = Raw[I];
            if (C == 1 && I + 1 < Raw.size()) {
                ++I;
                if (Raw[I] == u'@') R += u"\\\\";
                else R += String(1, Raw[I]) + u":\\";
            } else if (C == 2 || C == 3) R += u'\\';
            else if (C == 4) R += u"..\\";
            else R += C;
        }
        return R;
    }

    void Globals(Word Id, const uint8_t* D, int Size) {
        auto Text = [&](int Pos, bool Length16, String& Out) {
            int64_t Len = 0;
            ReadUnicodeString(Length16, D, Pos, Len, Out, 0, false, Size);
            return Pos + static_cast<int>(Len);
        };
        if (Id == 0x0085 && Size >= 8) {
            String Name;
            int64_t Len = 0;
            ReadUnicodeString(false, D, 6, Len, Name, 0, false, Size);
            Sheets.push_back(Name);
        } else if (Id == 0x01AE && Size >= 4) {
            TSupBook B;
            if (Size == 4) B.Kind = GetWord(D, 2) == 0x0401 ? ebLocal : ebAddIn;
            else {
                const int Count = GetWord(D, 0);
                String Raw;
                int Pos = Text(2, true, Raw);
                B.Book = DecodeBookPath(Raw);
                for (int I = 0; I < Count && Pos < Size; ++I) {
                    String Sheet;
                    Pos = Text(Pos, true, Sheet);
                    B.SheetNames.push_back(Sheet);
                }
            }
            Books.push_back(B);
        } else if (Id == 0x0023 && Size >= 8 && !Books.empty()) {
            String Name;
            int64_t Len = 0;
            ReadUnicodeString(false, D, 6, Len, Name, 0, false, Size);
            Books.back().Names.push_back(Name);
        } else if (Id == 0x0017 && Size >= 2) {
            const int Count = GetWord(D, 0);
            for (int I = 0; I < Count && 2 + 6 * I + 6 <= Size; ++I)
                Entries.push_back({GetWord(D, 2 + 6 * I), GetWord(D, 4 + 6 * I), GetWord(D, 6 + 6 * I)});
        } else if (Id == 0x0018 && Size >= 15) {
            static const char16_t* const BuiltIn[] = {u"Consolidate_Area", u"Auto_Open",   u"Auto_Close",   u"Extract",
                                                      u"Database",         u"Criteria",    u"Print_Area",   u"Print_Titles",
                                                      u"Recorder",         u"Data_Form",   u"Auto_Activate", u"Auto_Deactivate",
                                                      u"Sheet_Title",      u"_FilterDatabase"};
            TName N;
            const Word Options = GetWord(D, 0);
            N.Sheet = GetWord(D, 8);
            N.Function = (Options & 0x0002) != 0;
            int64_t Len = 0;
            ReadUnicodeString(false, D, 14, Len, N.Text, D[3], true, Size);
            if ((Options & 0x0020) && !N.Text.empty() && N.Text[0] < 14) N.Text = BuiltIn[N.Text[0]];
            Names.push_back(N);
        }
    }
};

}  // namespace xlstest
