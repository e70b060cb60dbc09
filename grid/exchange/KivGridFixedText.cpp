// Fixed-width text (SaveToFixed, LoadFromFixed) and the column-formatted text of SaveToASCII and
// AppendToASCII: columns as wide as their longest line, cells aligned as the grid aligns them,
// further lines of multi-line cells under their own column. Widths are kept per real column
// without a limit on their size or on the number of columns.
#include <algorithm>
#include <map>
#include "drawing/KivUtil.h"
#include "grid/core/KivGrid.h"
#include "grid/exchange/KivGridTextFile.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/Strings.h"

using namespace KivGridFiles;

namespace {

// The lines of a cell text: split at CR, a following LF dropped; only the first without Multi.
std::vector<String> CellLines(const String& S, bool Multi) {
    std::vector<String> L;
    size_t Start = 0;
    for (size_t I = 0; I < S.size(); ++I) {
        if (S[I] != u'\r') continue;
        L.push_back(S.substr(Start, I - Start));
        if (!Multi) return L;
        if (I + 1 < S.size() && S[I + 1] == u'\n') ++I;
        Start = I + 1;
    }
    L.push_back(S.substr(Start));
    return L;
}

String Blanks(size_t N) { return String(N, u' '); }

String AlignText(String S, int W, int HA) {
    if (HA == 1)
        while (int(S.size()) < W) S.insert(0, 1, u' ');
    else if (HA == 2)
        while (int(S.size()) < W) S = u" " + S + u" ";
    return S;
}

}  // namespace

int TKivStringGrid::LongestColumnLine(int ACol) {
    size_t Max = 0;
    for (int r = 0; r < RowCount(); ++r)
        for (const String& L : CellLines(SaveCell(ACol, r), Multilinecells)) Max = std::max(Max, L.size());
    return int(Max);
}

void TKivStringGrid::SaveToFixed(const String& FileName, TIntList* Positions) {
    const int H = SaveHiddenCells ? NumHiddenColumns() : 0;
    const int First = SaveStartCol(), LastCol = SaveEndCol() + (SaveHiddenCells ? H : 0);
    auto Written = [&](int c) { return SaveHiddenCells ? c : DisplToRealCol(c); };
    for (int c = First; c <= LastCol; ++c)
        if (Positions->Count() <= c - First) Positions->Add(LongestColumnLine(Written(c)) + 1);
    String Out;
    ExportNotification(esExportStart, SaveStartRow());
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        for (int c = First; c <= LastCol; ++c) {
            String S = SaveCell(Written(c), r);
            const int W = std::max(0, (*Positions)[c - First]);
            if (int(S.size()) > W) S.resize(size_t(W));
            else S += Blanks(size_t(W) - S.size());
            Out += S;
        }
        Out += u"\r\n";
    }
    ExportNotification(esExportDone, -1);
    try {
        WriteBytes(FileName, EncodeFileText(Out, false));
    } catch (const EStreamError&) {
        throw EKivGridError(u"Cannot Create file " + FileName);
    }
}

void TKivStringGrid::LoadFromFixed(const String& FileName, TIntList* Positions, bool DoTrim, int MaxRows) {
    std::vector<uint8_t> Bytes;
    try {
        Bytes = ReadBounded(FileName, MaxImportBytes);
    } catch (const EStreamError&) {
        throw EKivGridError(u"File " + FileName + u" not found");
    }
    if (Positions->Count() < 2) throw EKivGridError(u"Fixed-width fields need at least two positions");
    const std::vector<String> Lines = SplitLines(DecodeText(Bytes));
    std::vector<int> P = Positions->Items();
    std::sort(P.begin(), P.end());
    for (int i = 0; i < int(P.size()); ++i) Positions->SetInteger(i, P[size_t(i)]);
    SetColCount(std::max(FixedCols() + int(P.size()) - 1, SaveStartCol() + int(P.size()) - 1));
    int Row = SaveStartRow();
    if (Row >= RowCount() && !Lines.empty()) SetRowCount(Row + 1);
    for (size_t I = 0; I < Lines.size(); ++I) {
        const String& L = Lines[I];
        int c = SaveStartCol();
        for (size_t j = 0; j + 1 < P.size(); ++j) {
            const size_t From = size_t(std::max(1, P[j]) - 1);
            const size_t Len = size_t(std::max(0, P[j + 1] - std::max(1, P[j])));
            String F = From < L.size() ? L.substr(From, Len) : String();
            LoadCell(c++, Row, DoTrim ? Trim(F) : F);
        }
        if (MaxRows != -1 && int(I) + 1 >= std::max(1, MaxRows)) break;
        if (Row + 1 >= RowCount() && I + 1 < Lines.size()) SetRowCount(Row + 2);
        ++Row;
    }
    CellsChanged(TRect(0, 0, ColCount(), RowCount()));
    UpdateFooterAll();
}

void TKivStringGrid::WriteAsciiText(const String& FileName, bool Append, bool Unicode) {
    String Out;
    if (Append && FileExists(FileName))
        for (const String& L : SplitLines(DecodeText(ReadBounded(FileName, MaxImportBytes)))) Out += L + u"\r\n";
    const int H = SaveHiddenCells ? NumHiddenColumns() : 0;
    const int SC = SaveFixedCells || SaveFixedCols ? 0 : FixedCols();
    const int SR = SaveFixedCells || SaveFixedRows ? 0 : FixedRows();
    const int LastCol = ColCount() - 1 + H;
    auto Real = [&](int k) { return SaveHiddenCells ? k : DisplToRealCol(k); };
    std::map<int, int> Width;
    for (int k = SC; k <= LastCol; ++k) Width[Real(k)] = LongestColumnLine(Real(k));
    ExportNotification(esExportStart, SR);
    auto Finish = [&] {
        ExportNotification(esExportDone, -1);
        WriteBytes(FileName, EncodeFileText(Out, Unicode));
    };
    try {
        for (int r = SR; r < RowCount(); ++r) {
            ExportNotification(esExportNextRow, r);
            String Main;
            std::vector<String> More;
            int Offset = 0;
            for (int k = SC; k <= LastCol; ++k) {
                const int RC = Real(k), W = Width[RC];
                const int HA = GetCellAlignment(std::min(k, ColCount() - 1), r) & 0xFF;
                const std::vector<String> L = CellLines(SaveCell(RC, r), Multilinecells);
                for (size_t i = 1; i < L.size(); ++i) {
                    if (More.size() < i) More.emplace_back();
                    String& C = More[i - 1];
                    if (int(C.size()) < Offset) C += Blanks(size_t(Offset) - C.size());
                    C += AlignText(L[i], W, HA);
                }
                const String A = AlignText(L[0], W, HA);
                Main += A;
                if (int(A.size()) <= W) Main += Blanks(size_t(W) - A.size() + 1);
                Offset += W + 1;
            }
            Out += Main + u"\r\n";
            for (const String& C : More) Out += C + u"\r\n";
        }
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
}

void TKivStringGrid::SaveToASCII(const String& FileName, bool Unicode) { WriteAsciiText(FileName, false, Unicode); }
void TKivStringGrid::AppendToASCII(const String& FileName, bool Unicode) { WriteAsciiText(FileName, true, Unicode); }
