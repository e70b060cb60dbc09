// The wide cell-text codec, the HTML clipboard document, URL linking and the layered-window calls.
#include "drawing/KivUtil.h"

String EncodeWideCellText(const WideString& S) {
    String R = u"|\\";
    R.reserve(2 + 2 * S.size());
    for (Char C : S) {
        R += Char(C >> 8);
        R += Char(C & 0xFF);
    }
    return R;
}

WideString DecodeWideCellText(const String& S) {
    if (S.size() < 2 || S[0] != u'|' || S[1] != u'\\') return S;
    WideString R;
    R.reserve((S.size() - 2) / 2);
    for (size_t I = 2; I + 1 < S.size(); I += 2) R += Char(((S[I] & 0xFF) << 8) | (S[I + 1] & 0xFF));
    return R;
}

int WidePos(const WideString& Sub, const WideString& S) { return Pos(Sub, S); }

bool LooksLikeDate(const String& S) {
    const Char D = LocaleDateSeparator();
    size_t First = S.find(D);
    if (First == String::npos || First == 0) return false;
    String Rest = S.substr(First + 1);
    size_t Second = Rest.find(D);
    return Second != String::npos && Second > 0;
}

void WrapHTMLClipboard(String& S) {
    // The clipboard carries the document as UTF-8, so the offsets count its UTF-8 bytes.
    static const String DocType = u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">";
    static const String Head =
        u"<html><head><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></head><body>"
        u"<!--StartFragment-->";
    static const String Tail = u"<!--EndFragment--></body></html>";
    auto Bytes = [](const String& T) { return static_cast<int>(StringToUtf8(T).size()); };
    auto Line = [](const char16_t* Name, int Value) { return Format(u"%s%.8d", {Name, Value}) + u"\r\n"; };
    const int HeaderLength = 97;   // "Version:1.0" and four lines of a name and eight digits
    const int StartFragment = HeaderLength + Bytes(DocType) + Bytes(Head);
    const int EndFragment = StartFragment + Bytes(S);
    const int EndHTML = EndFragment + Bytes(Tail);
    String Header = u"Version:1.0\r\n" + Line(u"StartHTML:", HeaderLength) + Line(u"EndHTML:", EndHTML) +
                    Line(u"StartFragment:", StartFragment) + Line(u"EndFragment:", EndFragment);
    S = Header + DocType + Head + S + Tail;
}

bool AutoLinkURL(const String& S, const String& Prefix, String& Dest) {
    if (Prefix.empty() || Pos(Prefix, UpperCase(S)) == 0) return false;
    String D = StringReplace(S, u"<", u"&lt;", TReplaceFlags{rfReplaceAll});
    D = StringReplace(D, u">", u"&gt;", TReplaceFlags{rfReplaceAll});
    int Start = Pos(Prefix, UpperCase(D));
    if (Start == 0) return false;
    auto IsURLChar = [](Char C) {
        return (C >= u'0' && C <= u'9') || (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || C == u'%' ||
               C == u'(' || C == u')' || C == u'-' || C == u'.' || C == u'/' || C == u':' || C == u'@' ||
               C == u'\\' || C == u'_' || C == u'{' || C == u'}';
    };
    size_t End = Start - 1;
    while (End < D.size() && IsURLChar(D[End])) ++End;
    const String URL = D.substr(Start - 1, End - (Start - 1));
    Dest = D.substr(0, Start - 1) + u"<a href=\"" + URL + u"\">" + URL + u"</a>" + D.substr(End);
    return true;
}

bool DynUpdateLayeredWindow(HWND Wnd, HDC DestDC, POINT* DestPoint, SIZE* Size, HDC SourceDC, POINT* SourcePoint,
                            COLORREF Key, BLENDFUNCTION* Blend, DWORD Flags) {
    // The platform composes layered windows from their back buffers itself and has no per-call
    // update of a layered window's contents: report that the call did not happen.
    (void)Wnd, (void)DestDC, (void)DestPoint, (void)Size, (void)SourceDC, (void)SourcePoint, (void)Key, (void)Blend,
        (void)Flags;
    return false;
}

bool DynSetLayeredWindowAttributes(HWND Wnd, COLORREF Key, BYTE Alpha, DWORD Flags) {
    return SetLayeredWindowAttributes(Wnd, Key, Alpha, Flags) != FALSE;
}
