// The grid as an HTML table: cell looks as CSS classes, merged cells as spans, pictures as JPEG
// files in an "images" folder beside the document. Cell texts are always written as text (the
// markup of markup cells reduced to its plain text, then every special character escaped), so no
// cell can add tags, scripts or attributes to the document; links are made only for http, https,
// ftp and mailto addresses, with a quoted, escaped target. With XHTML the document is
// well-formed XML. Files without Unicode stay ASCII, other characters as character references.
#include <algorithm>
#include "drawing/KivUtil.h"
#include "drawing/KsgHTMLE.h"
#include "grid/core/KivGrid.h"
#include "grid/exchange/KivGridTextFile.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/Strings.h"
#include "host/vcl/ImgList.h"
#include "host/vcl/Jpeg.h"
#include "host/win/WinClipboard.h"

using namespace KivGridFiles;

namespace {

constexpr TColor Unset = TColor(0x7FFFFFFF);

String Escape(const String& S) {
    String R;
    R.reserve(S.size() + 8);
    for (Char C : S) {
        switch (C) {
        case u'&': R += u"&amp;"; break;
        case u'<': R += u"&lt;"; break;
        case u'>': R += u"&gt;"; break;
        case u'"': R += u"&quot;"; break;
        default: R += C;
        }
    }
    return R;
}

// Every character past ASCII as a character reference (pairs of surrogates as one).
String AsciiOnly(const String& S) {
    String R;
    R.reserve(S.size());
    for (size_t I = 0; I < S.size(); ++I) {
        uint32_t C = S[I];
        if (C < 0x80) {
            R += Char(C);
            continue;
        }
        if (C >= 0xD800 && C <= 0xDBFF && I + 1 < S.size() && S[I + 1] >= 0xDC00 && S[I + 1] <= 0xDFFF)
            C = 0x10000 + ((C - 0xD800) << 10) + (S[++I] - 0xDC00);
        R += u"&#" + IntToStr(int64_t(C)) + u";";
    }
    return R;
}

// A font name as CSS takes it: nothing that could end the rule or the style element.
String CssName(const String& S) {
    String R;
    for (Char C : S)
        if (C != u'{' && C != u'}' && C != u'<' && C != u'>' && C != u';' && C != u'"' && C != u'\\') R += C;
    return R;
}

bool StartsWithNoCase(const String& S, const char16_t* P) {
    const String Prefix(P);
    return S.size() >= Prefix.size() && UpperCase(S.substr(0, Prefix.size())) == UpperCase(Prefix);
}

}  // namespace

struct TKivStringGrid::THtmlWriter {
    TKivStringGrid& G;
    String Dir;          // folder of the pictures (with its separator), "" beside the program
    bool Xhtml;
    bool Pictures;       // write picture files at all
    int ImageNo = 1;
    std::vector<String> Styles{};

    String Nbsp() const { return Xhtml ? u"&#160;" : u"&nbsp;"; }
    String Br() const { return Xhtml ? u"<br />" : u"<br>"; }

    int StyleIndex(const String& Css) {
        const String U = UpperCase(Css);
        for (size_t i = 0; i < Styles.size(); ++i)
            if (UpperCase(Styles[i]) == U) return int(i);
        Styles.push_back(Css);
        return int(Styles.size()) - 1;
    }

    String CssOf(TColor Back, TFont& F, TAlignment HA, TVAlignment VA) {
        std::vector<String> P;
        THTMLSettings* S = G.HTMLSettings();
        if (S->SaveColor && Back != Unset) P.push_back(u"background-color: #" + ColorToHexRGB(ColorToRGB(Back)));
        if (S->SaveColor && F.Color() != Unset) P.push_back(u"color: #" + ColorToHexRGB(ColorToRGB(F.Color())));
        P.push_back(u"font-size:" + IntToStr(F.Size()) + u"pt");
        if (F.Style().Contains(fsItalic)) P.push_back(u"font-style: italic");
        if (F.Style().Contains(fsBold)) P.push_back(u"font-weight: bold");
        P.push_back(u"font-family: " + CssName(F.Name()));
        if (HA == taRightJustify) P.push_back(u"text-align: right");
        else if (HA == taCenter) P.push_back(u"text-align: center");
        P.push_back(VA == vtaCenter ? u"vertical-align: middle" : VA == vtaBottom ? u"vertical-align: bottom"
                                                                                  : u"vertical-align: top");
        String R;
        for (size_t i = 0; i < P.size(); ++i) R += (i ? u";" : u"") + P[i];
        return R;
    }

    // A cell's text as HTML: plain text escaped, line breaks as breaks, links for web and mail
    // addresses when the grid shows them.
    String TextHtml(String T, bool Data) {
        if (CellTextKind(T, true) == 1) T = DecodeHTMLEntities(StripMarkup(T), true);
        if (G.URLShow && Pos(u"</", T) == 0) {
            const int Scheme = Pos(u"://", T);
            const bool Web = Scheme > 0 && (StartsWithNoCase(T, u"http://") || StartsWithNoCase(T, u"https://") ||
                                            StartsWithNoCase(T, u"ftp://"));
            const bool Mail = StartsWithNoCase(T, u"mailto:");
            if (Web || Mail) {
                String Shown = G.URLFull ? T : Mail ? T.substr(7) : T.substr(size_t(Scheme) + 2, 255);
                return u"<a href=\"" + Escape(T) + u"\">" + Escape(Shown) + u"</a>";
            }
        }
        String R = Data && G.HTMLSettings()->ConvertSpecialChars && !Xhtml ? EncodeHTMLEntities(T, true) : Escape(T);
        if (Data && G.HTMLSettings()->NonBreakingText) R = ReplaceAll(R, u" ", Nbsp());
        if (R.find(u'\r') != String::npos) R = ReplaceAll(R, u"\r", Br());
        return R;
    }

    String Img(TGraphic* Graphic) {
        if (!Pictures || !Graphic || Graphic->Empty()) return String();
        const String Folder = Dir + u"images";
        if (!DirectoryExists(Folder) && !ForceDirectories(Folder)) throw Exception(u"Cannot create " + Folder);
        const String Name = u"images/img" + IntToStr(ImageNo++) + u".jpg";
        TFileStream F(Dir + Name, fmCreate);
        if (auto* J = dynamic_cast<TJPEGImage*>(Graphic)) {
            J->SaveToStream(F);
        } else {
            TBitmap B;
            B.SetSize(Graphic->Width(), Graphic->Height());
            B.Canvas()->Brush()->SetColor(clWhite);
            B.Canvas()->FillRect(TRect(0, 0, B.Width(), B.Height()));
            B.Canvas()->Draw(0, 0, Graphic);
            TJPEGImage Jpeg;
            Jpeg.Assign(&B);
            Jpeg.SaveToStream(F);
        }
        return u"<img src=\"" + Name + u"\" alt=\"\"" + (Xhtml ? u" />" : u">");
    }

    String ListImg(TCustomImageList* L, int Index) {
        if (!Pictures || !L || Index < 0 || Index >= L->Count()) return String();
        TBitmap B;
        L->GetBitmap(Index, &B);
        return Img(&B);
    }

    String Content(int RealCol, int Row, const String& Text, const String& Shown) {
        TCellGraphic* Gr = G.HTMLSettings()->ExportImages ? G.GetCellGraphic(RealCol, Row) : nullptr;
        if (!Gr) return Shown;
        TCustomImageList* L = G.GetGridImages(RealCol, Row);
        switch (Gr->CellType) {
        case ctBitmap: return Shown + Img(dynamic_cast<TGraphic*>(Gr->CellBitmap()));
        case ctPicture: {
            auto* P = dynamic_cast<TPicture*>(Gr->CellBitmap());
            return Shown + (P ? Img(P->Graphic()) : String());
        }
        case ctImageList:
            return (L && Gr->CellIndex >= 0 && Gr->CellIndex < L->Count() ? ListImg(L, Gr->CellIndex) : String()) + Shown;
        case ctDataImage: {
            int Index = -1;
            return L && TryStrToInt(Trim(Text), Index) ? ListImg(L, Index) : String();
        }
        case ctNode: return u"+" + Shown;
        case ctImages: {
            if (!L) return Shown;
            String R;
            if (TIntList* Ids = G.GetCellImages(RealCol, Row))
                for (int i = 0; i < Ids->Count(); ++i) R += ListImg(L, (*Ids)[i]);
            return R + Shown;
        }
        default: return Shown;
        }
    }

    String CellLine(int k, int r, bool Header, int FirstCol, bool HeaderWritten) {
        const int RC = G.DisplToRealCol(k);
        const String Text = G.SaveCell(RC, r);
        String Shown = TextHtml(Text, !Header);
        if (Trim(Text).empty() && Shown.find(u"<a ") == String::npos) Shown = Nbsp();
        TFont F;
        TBrush B;
        F.SetColor(Unset);
        F.SetStyle(TFontStyles());
        B.SetColor(Unset);
        TGridDrawState State;
        TColor To = clNone, MC = clNone, MCT = clNone;
        TAlignment HA = taLeftJustify;
        TVAlignment VA = vtaTop;
        bool WW = false;
        TCellGradientDirection GD{};
        G.GetVisualProperties(k, r, State, false, false, true, &B, To, MC, MCT, &F, HA, VA, WW, GD);
        TColor Back = B.Color();
        if (Header || G.IsFixed(k, r)) Back = G.FixedColor();
        const int Style = StyleIndex(CssOf(Back, F, HA, VA));
        String L = Xhtml ? u"<td class=\"c" : u"<TD class=\"c";
        L += IntToStr(Style) + u"\"";
        const TPoint Span = G.CellSpan(k, r);
        if (Span.X > 0) L += (Xhtml ? u" colspan=\"" : u" COLSPAN=\"") + IntToStr(Span.X + 1) + u"\"";
        if (Span.Y > 0) L += (Xhtml ? u" rowspan=\"" : u" ROWSPAN=\"") + IntToStr(Span.Y + 1) + u"\"";
        if (!WW) L += Xhtml ? u" nowrap=\"nowrap\"" : u" nowrap";
        TIntList* W = G.HTMLSettings()->ColWidths();
        const int WI = Header ? k : HeaderWritten ? -1 : k - FirstCol;
        if (WI >= 0 && WI < W->Count()) L += (Xhtml ? u" width=\"" : u" WIDTH=\"") + IntToStr((*W)[WI]) + u"\"";
        return L + u">" + Content(RC, r, Text, Shown) + u"</td>\r\n";
    }

    String Document(const String& Declaration) {
        THTMLSettings* S = G.HTMLSettings();
        const int SC = G.SaveFixedCells || G.SaveFixedCols ? 0 : G.FixedCols();
        const int SR = G.SaveFixedCells || G.SaveFixedRows ? 0 : G.FixedRows();
        auto Base = [&](int k, int r) {
            const TGridCoord C = G.FindBaseCell(k, r);
            return C.X == k && C.Y == r;
        };
        const String Tr = Xhtml ? u"<tr>\r\n" : u"<TR>\r\n", TrEnd = Xhtml ? u"</tr>\r\n" : u"</TR>\r\n";
        String Rows;
        int FirstData = SR;
        const bool HeaderRow = G.FixedRows() > 0 && (G.SaveFixedCells || G.SaveFixedRows);
        if (HeaderRow) {
            Rows += Tr;
            for (int k = SC; k < G.ColCount(); ++k)
                if (Base(k, 0)) Rows += CellLine(k, 0, true, SC, true);
            Rows += TrEnd;
            FirstData = 1;
        }
        G.ExportNotification(esExportStart, FirstData);
        for (int r = FirstData; r < G.RowCount(); ++r) {
            G.ExportNotification(esExportNextRow, r);
            Rows += Tr;
            for (int k = SC; k < G.ColCount(); ++k)
                if (Base(k, r)) Rows += CellLine(k, r, false, SC, HeaderRow);
            Rows += TrEnd;
        }
        G.ExportNotification(esExportDone, -1);
        String D;
        if (Xhtml)
            D += u"<?xml version=\"1.0\" encoding=\"" + Declaration +
                 u"\"?>\r\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\r\n"
                 u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
                 u"<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\r\n";
        D += S->PrefixTag;
        D += u"<style>\r\n";
        for (size_t i = 0; i < Styles.size(); ++i) D += u".c" + IntToStr(int(i)) + u" {" + Styles[i] + u"}\r\n";
        D += u"</style>\r\n";
        D += Xhtml ? u"<table border=\"" : u"<TABLE BORDER=\"";
        D += IntToStr(S->BorderSize) + (Xhtml ? u"\" cellspacing=\"" : u"\" CELLSPACING=\"") + IntToStr(S->CellSpacing) +
             (Xhtml ? u"\" cellpadding=\"" : u"\" CELLPADDING=\"") + IntToStr(S->CellPadding) + u"\" ";
        if (!S->Summary.empty()) D += (Xhtml ? u"summary=\"" : u"SUMMARY=\"") + Escape(S->Summary) + u"\" ";
        if (!S->TableStyle.empty()) D += u" " + S->TableStyle + u" ";
        D += (Xhtml ? u" width=\"" : u" WIDTH=\"") + IntToStr(S->Width) + u"%\">\r\n";
        D += Rows;
        D += Xhtml ? u"</table>\r\n" : u"</TABLE>\r\n";
        if (!S->SuffixTag.empty()) D += S->SuffixTag + u"\r\n";
        if (Xhtml) D += u"</html>\r\n";
        return D;
    }
};

String TKivStringGrid::SaveToHTMLString(const String& Dir) {
    THtmlWriter W{*this, Dir, HTMLSettings()->XHTML, true};
    return W.Document(u"utf-8");
}

void TKivStringGrid::WriteHtmlFile(const String& FileName, bool Append, bool Show, bool Unicode) {
    String Out;
    if (Append && FileExists(FileName)) {
        try {
            for (const String& L : SplitLines(DecodeText(ReadBounded(FileName, MaxImportBytes)))) Out += L + u"\r\n";
        } catch (const Exception&) {
            // an existing file that cannot be read is left out
        }
    }
    THTMLSettings* S = HTMLSettings();
    if (!S->HeaderFile.empty())
        for (const String& L : SplitLines(DecodeText(ReadBounded(S->HeaderFile, MaxImportBytes)))) Out += L + u"\r\n";
    String Dir = ReplaceAll(ExtractFilePath(FileName), u"\\", u"/");
    THtmlWriter W{*this, Dir, S->XHTML, true};
    Out += W.Document(Unicode ? u"UTF-16" : u"utf-8");
    if (!S->FooterFile.empty())
        for (const String& L : SplitLines(DecodeText(ReadBounded(S->FooterFile, MaxImportBytes)))) Out += L + u"\r\n";
    WriteBytes(FileName, EncodeFileText(Unicode ? Out : AsciiOnly(Out), Unicode));
    // The desktop's opener shows the file; no shell is involved.
    if (Show || S->AutoPreview) {
        const String Full = ExpandFileName(FileName);
        ShellExecute(HandleAllocated() ? Handle() : nullptr, u"open", Full.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
}

void TKivStringGrid::SaveToHTML(const String& FileName, bool Show, bool Unicode) {
    WriteHtmlFile(FileName, false, Show, Unicode);
}
void TKivStringGrid::AppendToHTML(const String& FileName, bool Show, bool Unicode) {
    WriteHtmlFile(FileName, true, Show, Unicode);
}

void TKivStringGrid::CopyToClipBoardAsHTML() {
    // No picture files: a copy must not write into whatever folder is current.
    THtmlWriter W{*this, String(), HTMLSettings()->XHTML, false};
    String Text = W.Document(u"utf-8");
    WrapHTMLClipboard(Text);
    const std::string Bytes = StringToUtf8(Text);
    const UINT Format = RegisterClipboardFormatW(u"HTML Format");
    HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE, Bytes.size());
    if (!Mem) throw Exception(u"Out of memory for the clipboard");
    std::copy(Bytes.begin(), Bytes.end(), static_cast<char*>(GlobalLock(Mem)));
    GlobalUnlock(Mem);
    if (!OpenClipboard(HandleAllocated() ? Handle() : nullptr)) {
        GlobalFree(Mem);
        throw Exception(u"Cannot open clipboard");
    }
    EmptyClipboard();
    if (!SetClipboardData(Format, Mem)) GlobalFree(Mem);
    HGLOBAL T = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * 2);
    auto* P = static_cast<char16_t*>(GlobalLock(T));
    std::copy(Text.begin(), Text.end(), P);
    P[Text.size()] = 0;
    GlobalUnlock(T);
    if (!SetClipboardData(CF_UNICODETEXT, T)) GlobalFree(T);
    CloseClipboard();
}
