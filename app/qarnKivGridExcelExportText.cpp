// The export's helpers: texts as the sheet takes them, rotations, and the palette entry of a colour.
#include "grid/core/KivGrid.h"
#include "app/qarnKivGridExcel.h"
#include "host/rtl/Strings.h"
#include "host/rtl/SysUtils.h"

String KivGridExcel::CRLFToLF(const String& Text) {
    String R;
    R.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'\r') {
            if (i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
            R += u'\n';
        } else {
            R += Text[i];
        }
    }
    return R;
}

String KivGridExcel::BreakTagsToCRLF(const String& Text) {
    return StringReplace(Text, u"<br>", u"\r\n", TReplaceFlags{rfReplaceAll, rfIgnoreCase});
}

int KivGridExcel::RotationOfAngle(int Angle) {
    int A = Angle;
    if (A < 0) A = 360 - (-A % 360);
    A %= 360;
    if (A <= 90) return A;
    if (A >= 270) return 450 - A;
    return -1;
}

String KivGridExcel::RtfToPlainText(const String& Rtf) {
    // Destinations whose text is not part of the document.
    static const String Skipped[] = {u"fonttbl", u"colortbl", u"stylesheet", u"info", u"pict", u"header", u"footer",
                                     u"generator", u"*"};
    String Out;
    std::vector<bool> SkipStack{false};
    size_t i = 0;
    const size_t n = Rtf.size();
    auto Skipping = [&] { return SkipStack.back(); };
    while (i < n) {
        const Char Ch = Rtf[i];
        if (Ch == u'{') {
            SkipStack.push_back(Skipping());
            ++i;
        } else if (Ch == u'}') {
            if (SkipStack.size() > 1) SkipStack.pop_back();
            ++i;
        } else if (Ch == u'\\' && i + 1 < n) {
            const Char Next = Rtf[i + 1];
            if (Next == u'\\' || Next == u'{' || Next == u'}') {
                if (!Skipping()) Out += Next;
                i += 2;
            } else if (Next == u'*') {
                SkipStack.back() = true;
                i += 2;
            } else if (Next == u'\'') {
                if (i + 3 < n + 0 && !Skipping()) Out += Char(StrToIntDef(u"$" + Rtf.substr(i + 2, 2), u'?'));
                i += 4;
            } else if ((Next >= u'a' && Next <= u'z') || (Next >= u'A' && Next <= u'Z')) {
                size_t j = i + 1;
                while (j < n && ((Rtf[j] >= u'a' && Rtf[j] <= u'z') || (Rtf[j] >= u'A' && Rtf[j] <= u'Z'))) ++j;
                const String Word = Rtf.substr(i + 1, j - i - 1);
                size_t k = j;
                if (k < n && (Rtf[k] == u'-' || (Rtf[k] >= u'0' && Rtf[k] <= u'9'))) {
                    ++k;
                    while (k < n && Rtf[k] >= u'0' && Rtf[k] <= u'9') ++k;
                }
                const String Arg = Rtf.substr(j, k - j);
                if (k < n && Rtf[k] == u' ') ++k;
                for (const String& S : Skipped)
                    if (Word == S) SkipStack.back() = true;
                if (!Skipping()) {
                    if (Word == u"par" || Word == u"line") Out += u"\r\n";
                    else if (Word == u"tab") Out += u'\t';
                    else if (Word == u"u" && !Arg.empty()) {
                        const int Code = StrToIntDef(Arg, u'?');
                        Out += Char(Code < 0 ? Code + 65536 : Code);
                        if (k < n && Rtf[k] == u'?') ++k;   // the 8-bit stand-in that follows
                    }
                }
                i = k;
            } else {
                i += 2;
            }
        } else {
            if (!Skipping() && Ch != u'\r' && Ch != u'\n') Out += Ch;
            ++i;
        }
    }
    // A closing paragraph mark is not a line of its own.
    while (Out.size() >= 2 && Out.compare(Out.size() - 2, 2, u"\r\n") == 0) Out.resize(Out.size() - 2);
    return Out;
}

String TKivGridExcelIO::PrepareExportText(TKivStringGrid& Grid, const String& Text) const {
    (void)Grid;
    String T = Text;
    if (T.compare(0, 5, u"{\\rtf") == 0 && !FOptions->ExportRawRTF) T = KivGridExcel::RtfToPlainText(T);
    return KivGridExcel::CRLFToLF(T);
}

int KivGridExcel::NearestPaletteIndex(TExcelFile& Reader, uint32_t RGB, std::vector<bool>* Used) {
    auto Distance = [](uint32_t A, uint32_t B) {
        const int dr = int(A & 0xFF) - int(B & 0xFF);
        const int dg = int((A >> 8) & 0xFF) - int((B >> 8) & 0xFF);
        const int db = int((A >> 16) & 0xFF) - int((B >> 16) & 0xFF);
        return dr * dr + dg * dg + db * db;
    };
    RGB &= 0xFFFFFF;
    int Nearest = 1, Best = INT32_MAX;
    for (int i = 1; i <= 55; ++i) {
        const int D = Distance(Reader.GetColorPalette(i) & 0xFFFFFF, RGB);
        if (D == 0) return i;
        if (D < Best) Best = D, Nearest = i;
    }
    if (!Used) return Nearest;
    if (Used->size() < 57) Used->resize(57, false);
    // Entries 1 and 2 (black and white) are never changed.
    (*Used)[0] = (*Used)[1] = (*Used)[2] = true;
    int Free = -1, FreeBest = INT32_MAX;
    for (int i = 1; i <= 55; ++i) {
        if ((*Used)[size_t(i)]) continue;
        const int D = Distance(Reader.GetColorPalette(i) & 0xFFFFFF, RGB);
        if (D == 0) return i;
        if (D < FreeBest) FreeBest = D, Free = i;
    }
    if (Free < 0) return Nearest;
    Reader.SetColorPalette(Free, RGB);
    (*Used)[size_t(Free)] = true;
    return Free;
}
