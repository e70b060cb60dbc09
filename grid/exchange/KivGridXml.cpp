// XML: SaveToXML writes list, record and field elements in the encoding its declaration names;
// LoadFromXML reads any document through libxml2 (no network, no external entities, no document
// type declarations) into the grid, attributes as cells and nested elements as new rows. The
// parser resolves every entity once; the texts it gives are the cell texts as they stand.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <algorithm>
#include <functional>
#include <map>
#include "grid/core/KivGrid.h"
#include "grid/exchange/KivGridTextFile.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/Strings.h"

using namespace KivGridFiles;

namespace {

enum TXmlCharset { xcUtf8, xcUtf16, xcLatin1, xcWin1252, xcAscii };

bool CharsetOf(const String& Name, TXmlCharset& C) {
    const String U = UpperCase(Trim(Name));
    if (U == u"UTF-8" || U == u"UTF8") C = xcUtf8;
    else if (U == u"UTF-16" || U == u"UTF16") C = xcUtf16;
    else if (U == u"ISO-8859-1" || U == u"ISO_8859-1" || U == u"LATIN1" || U == u"LATIN-1") C = xcLatin1;
    else if (U == u"WINDOWS-1252" || U == u"CP1252") C = xcWin1252;
    else if (U == u"US-ASCII" || U == u"ASCII") C = xcAscii;
    else return false;
    return true;
}

bool IsXmlName(const String& N) {
    if (N.empty()) return false;
    for (size_t I = 0; I < N.size(); ++I) {
        const Char C = N[I];
        const bool Letter = (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || C == u'_' || C == u':' || C >= 0xC0;
        const bool Other = (C >= u'0' && C <= u'9') || C == u'-' || C == u'.' || C == 0xB7;
        if (!Letter && (I == 0 || !Other)) return false;
    }
    return !(N.size() >= 3 && UpperCase(N.substr(0, 3)) == u"XML");
}

// The text of a cell as element content: markup characters as entities, carriage returns as
// references (parsers would fold CR LF to LF otherwise).
String XmlEscape(const String& S) {
    String R;
    R.reserve(S.size() + 8);
    for (Char C : S) {
        switch (C) {
        case u'&': R += u"&amp;"; break;
        case u'>': R += u"&gt;"; break;
        case u'<': R += u"&lt;"; break;
        case u'"': R += u"&quot;"; break;
        case u'\r': R += u"&#13;"; break;
        default: R += C;
        }
    }
    return R;
}

// The document in the chosen charset; characters it lacks as character references.
std::string Encode(const String& Text, TXmlCharset C) {
    if (C == xcUtf8) return EncodeFileText(Text, false);
    if (C == xcUtf16) return EncodeFileText(Text, true);
    std::string Out;
    Out.reserve(Text.size());
    for (size_t I = 0; I < Text.size(); ++I) {
        uint32_t Ch = Text[I];
        if (Ch < 0x80 || (C == xcLatin1 && Ch <= 0xFF) || (C == xcWin1252 && Ch >= 0xA0 && Ch <= 0xFF)) {
            Out += char(Ch);
            continue;
        }
        if (C == xcWin1252) {
            const std::vector<uint8_t> B = TEncoding::ANSI()->GetBytes(String(1, Char(Ch)));
            if (B.size() == 1 && B[0] != '?') {
                Out += char(B[0]);
                continue;
            }
        }
        if (Ch >= 0xD800 && Ch <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF)
            Ch = 0x10000 + ((Ch - 0xD800) << 10) + (Text[++I] - 0xDC00);
        Out += "&#" + std::to_string(Ch) + ";";
    }
    return Out;
}

String FromXml(const xmlChar* S) { return S ? Utf8ToString(reinterpret_cast<const char*>(S)) : String(); }

String ContentOf(xmlNode* N) {
    xmlChar* C = xmlNodeGetContent(N);
    String R = FromXml(C);
    xmlFree(C);
    return R;
}

// The child nodes a document model shows: elements and texts (comments and instructions left out).
std::vector<xmlNode*> Children(xmlNode* N) {
    std::vector<xmlNode*> R;
    for (xmlNode* C = N->children; C; C = C->next)
        if (C->type == XML_ELEMENT_NODE || C->type == XML_TEXT_NODE || C->type == XML_CDATA_SECTION_NODE) R.push_back(C);
    return R;
}

constexpr int MaxXmlCols = 16384;

// What a read puts into the grid, gathered before the grid changes.
struct TXmlRead {
    bool LevelToRow, LoadFieldDescr, Titles, QuoteEmpty;
    int cO, rO;
    int Row = 0, Col = 0, Level = 0;
    int MaxCol, MaxRow;
    std::function<bool(int)> TitleCellEmpty;   // cell (c, 0) empty in the grid as it was
    std::map<std::pair<int, int>, String> Cells;

    void Put(int c, int r, const String& V) {
        if (c >= MaxXmlCols) throw EKivGridError(u"XML file has too many columns");
        Cells[{c, r}] = V;
    }
    bool Row0Empty(int c) {
        auto It = Cells.find({c, 0});
        return It == Cells.end() ? TitleCellEmpty(c) : It->second.empty();
    }
    void Grow(int c, int r) {
        MaxCol = std::max(MaxCol, c);
        MaxRow = std::max(MaxRow, r);
    }
    void Node(xmlNode* N) {
        bool OpenedRow = false;
        if (N->type == XML_ELEMENT_NODE && N->properties) {
            for (xmlAttr* A = N->properties; A; A = A->next) {
                const int c = Col + cO, r = Row + rO;
                if (Titles && Row0Empty(c)) Put(c, 0, FromXml(A->name));
                xmlChar* V = xmlNodeListGetString(A->doc, A->children, 1);
                Put(c, r, FromXml(V));
                xmlFree(V);
                Grow(c, r);
                ++Col;
            }
            if (LevelToRow) {
                ++Row;
                Col = Level;
                OpenedRow = true;
            }
        }
        const std::vector<xmlNode*> Kids = N->type == XML_ELEMENT_NODE ? Children(N) : std::vector<xmlNode*>();
        if (Kids.size() > 1) {
            if (LevelToRow && !OpenedRow) {
                ++Row;
                Col = 0;
            }
            ++Level;
            for (xmlNode* K : Kids) Node(K);
        } else if (Kids.empty() && N->type == XML_ELEMENT_NODE) {
            Put(Col + cO, Row + rO, String());
            ++Col;
        } else {
            const int c = Col + cO, r = Row + rO;
            if (N->type == XML_ELEMENT_NODE && Titles && LoadFieldDescr && Row0Empty(c)) Put(c, 0, FromXml(N->name));
            String T = ContentOf(N);
            if (QuoteEmpty && T == u"\"\"") T.clear();
            Put(c, r, T);
            Grow(c, r);
            ++Col;
        }
    }
};

}  // namespace

void TKivStringGrid::SaveToXML(const String& FileName, const String& ListDescr, const String& RecordDescr,
                               TStrings* FieldDescr, bool ExportEmptyCells) {
    TXmlCharset Charset;
    if (!CharsetOf(XMLEncoding, Charset)) throw EKivGridError(u"Unsupported XML encoding " + XMLEncoding);
    const int H = SaveHiddenCells ? NumHiddenColumns() : 0;
    auto Tag = [&](int i) {
        return FieldDescr && i < FieldDescr->Count() ? FieldDescr->Strings(i) : u"FIELD" + IntToStr(i);
    };
    for (const String& N : {ListDescr, RecordDescr})
        if (!IsXmlName(N)) throw EKivGridError(u"Not a valid XML element name: " + N);
    for (int c = SaveStartCol(); c <= SaveEndCol() + H; ++c)
        if (!IsXmlName(Tag(c - SaveStartCol()))) throw EKivGridError(u"Not a valid XML element name: " + Tag(c - SaveStartCol()));
    String Out = u"<?xml version=\"1.0\" encoding=\"" + XMLEncoding + u"\" ?>\r\n<" + ListDescr + u">\r\n";
    ExportNotification(esExportStart, SaveStartRow());
    int Last = -1;
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        Out += u"<" + RecordDescr + u">\r\n";
        for (int c = SaveStartCol(); c <= SaveEndCol() + H; ++c) {
            const int W = SaveHiddenCells ? c : DisplToRealCol(c);
            if (!IsBaseCell(std::min(c, ColCount() - 1), r)) continue;
            String T = SaveCell(W, r);
            if (T.empty() && !ExportEmptyCells) continue;
            if (T.empty() && QuoteEmptyCells) T = u"\"\"";
            const String Name = Tag(c - SaveStartCol());
            Out += u"<" + Name + u">" + XmlEscape(T) + u"</" + Name + u">\r\n";
        }
        Out += u"</" + RecordDescr + u">\r\n";
        if (OnFileProgress) Last = FileProgress(r - SaveStartRow(), SaveEndRow() - SaveStartRow(), Last);
    }
    Out += u"</" + ListDescr + u">\r\n";
    ExportNotification(esExportDone, -1);
    try {
        WriteBytes(FileName, Encode(Out, Charset));
    } catch (const EStreamError&) {
        throw EKivGridError(u"Cannot Create file " + FileName);
    }
}

void TKivStringGrid::LoadFromXML(const String& FileName, bool LevelToRow, bool LoadFieldDescr) {
    if (!FileExists(FileName)) throw Exception(u"XML file not found");
    const std::vector<uint8_t> Bytes = ReadBounded(FileName, MaxImportBytes);
    xmlParserCtxtPtr Ctx = xmlNewParserCtxt();
    if (!Ctx) throw Exception(u"XMLDOM server component not found");
    const int Options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDocPtr Doc = xmlCtxtReadMemory(Ctx, reinterpret_cast<const char*>(Bytes.data()), int(Bytes.size()), nullptr,
                                      nullptr, Options);
    struct TFree {
        xmlParserCtxtPtr C;
        xmlDocPtr& D;
        ~TFree() {
            if (D) xmlFreeDoc(D);
            xmlFreeParserCtxt(C);
        }
    } Free{Ctx, Doc};
    if (!Doc || !xmlDocGetRootElement(Doc)) {
        const int Code = Ctx->lastError.code ? Ctx->lastError.code : 1;
        throw Exception(u"XMLDOM Parsing error " + IntToStr(Code) + u" on line " + IntToStr(Ctx->lastError.line));
    }
    // Entity declarations could make a small file huge; documents with a type declaration are
    // not read.
    if (Doc->intSubset || Doc->extSubset)
        throw Exception(u"XMLDOM Parsing error: document type declarations are not read");
    TXmlRead R;
    R.LevelToRow = LevelToRow;
    R.LoadFieldDescr = LoadFieldDescr;
    R.Titles = SaveFixedCells || SaveFixedRows;
    R.QuoteEmpty = QuoteEmptyCells;
    R.cO = SaveStartCol();
    R.rO = (!SaveFixedCells && !SaveFixedRows) || LoadFieldDescr ? FixedRows() : 0;
    R.MaxCol = R.cO;
    R.MaxRow = R.rO;
    R.TitleCellEmpty = [this](int c) { return c >= ColCount() || Cells(c, 0).empty(); };
    const std::vector<xmlNode*> Top = Children(xmlDocGetRootElement(Doc));
    for (size_t i = 0; i < Top.size(); ++i) {
        R.Col = 0;
        R.Level = 1;
        if (LevelToRow && i == 0 && Children(Top[i]).empty()) R.Row = -1;
        R.Node(Top[i]);
        if (!LevelToRow) ++R.Row;
    }
    R.MaxRow = std::max(R.MaxRow, 0);
    BeginUpdate();
    try {
        SetColCount(std::max(R.MaxCol + 1, FixedCols() + 1));
        SetRowCount(std::max(R.MaxRow + 1, FixedRows() + 1));
        for (const auto& [At, V] : R.Cells)
            if (At.first >= 0 && At.second >= 0 && At.first < ColCount() && At.second < RowCount())
                LoadCell(At.first, At.second, V);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    CellsChanged(TRect(0, 0, ColCount(), RowCount()));
    UpdateFooterAll();
}
