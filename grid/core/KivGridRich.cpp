// Rich text in cells: a cell's text into a rich editor and the editor's content back into a
// cell; the cached text of the cell being edited.
#include <string>
#include "grid/core/KivGrid.h"
#include "drawing/KsgHTMLE.h"
#include "host/vcl/ComCtrlsRichEdit.h"

namespace {
bool IsRtfText(const String& S) { return S.compare(0, 5, u"{\\rtf") == 0; }

// Rich text is 7-bit text: a character past ASCII in a cell's rich text goes in as a \uN
// escape (with "?" for readers that skip it), so that no character is cut to its low byte.
std::string RtfBytes(const String& S) {
    std::string Out;
    Out.reserve(S.size());
    for (char16_t C : S) {
        if (C < 0x80) Out += char(C);
        else Out += "\\u" + std::to_string(int(int16_t(C))) + "?";
    }
    return Out;
}
}  // namespace

void TKivStringGrid::CellToRich(int Col, int Row, TCustomRichEdit* Richeditor) {
    if (!Richeditor) return;
    const String S = Cells(Col, Row);
    if (S.empty()) {
        Richeditor->Clear();
        return;
    }
    if (IsRtfText(S)) {
        TMemoryStream M;
        const std::string Bytes = RtfBytes(S);
        M.Write(Bytes.data(), int64_t(Bytes.size()));
        M.SetPosition(0);
        const bool Plain = Richeditor->PlainText();
        Richeditor->SetPlainText(false);
        try {
            Richeditor->LoadFromStream(&M);
            Richeditor->SetPlainText(Plain);
            return;
        } catch (const EInvalidOperation&) {
            // Damaged rich text: the editor shows the cell's text as it is.
            Richeditor->SetPlainText(Plain);
        }
    }
    Richeditor->SetText(S);   // plain text goes in whole, whatever its characters
}

String TKivStringGrid::RichToString(TCustomRichEdit* Richeditor) {
    if (IsDestroying() || !Richeditor) return String();
    if (Richeditor->PlainText()) return Richeditor->Text();
    TMemoryStream M;
    Richeditor->SaveToStream(&M);
    // The editor writes rich text as 7-bit text: each byte is one character.
    const uint8_t* P = M.Memory();
    String Result;
    Result.reserve(size_t(M.Size()));
    for (int64_t I = 0; I < M.Size(); ++I) Result += char16_t(P[I]);
    return Result;
}

void TKivStringGrid::RichToCell(int Col, int Row, TCustomRichEdit* Richeditor) {
    SetCells(Col, Row, RichToString(Richeditor));
}

String TKivStringGrid::GetEditText(int ACol, int ARow) {
    FNoEditChange = true;
    const int RC = RealColIndex(ACol);
    FEditVCenter = TVAlignment((GetCellAlignment(ACol, ARow) >> 8) & 0xFF) == vtaCenter;
    // The raw text (markup included) is cached when the editor opens (CanShowInplaceEdit), for
    // Escape to put back.
    const TGridCoord B = FindBaseCell(RC, ARow);
    String Result = GridCells(B.X, B.Y);
    if (!EditWithTags && Result.find(u'<') != String::npos) Result = StripMarkup(Result);
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, Result);
    return Result;
}

void TKivStringGrid::SetEditText(int ACol, int ARow, const String& Value) {
    const TGridCoord B = FindBaseCell(RealColIndex(ACol), ARow);
    // The platform's write keeps the editor from being refilled by its own text.
    TBaseGrid::SetEditText(B.X, B.Y, Value);
    if (HasCellProperties(B.X, B.Y)) CellTextChanged(B.X, B.Y);
}
