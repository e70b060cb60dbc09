// The clipboard on top of the desktop's: formats map onto MIME types (the text formats onto
// text/plain, "HTML Format" onto text/html, "Rich Text Format" onto text/rtf, bitmaps onto the
// desktop's pictures, other registered formats onto the toolkit's type for foreign clipboard
// formats), blocks of global memory carry the data. While the clipboard holds what this program
// put there, it offers exactly those formats; what other programs offer is mapped, bounded and
// checked.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include "host/platform/PlatformClipboard.h"
#include "host/win/ClipboardFormats.h"
#include "host/rtl/Strings.h"
#include "host/rtl/Streams.h"
#include "host/win/WinClipboard.h"
#include "host/win/WinInternal.h"

using namespace WinHost;

// ---- global memory

namespace {
struct TBlock {
    std::vector<uint8_t> Bytes;
    int Locks = 0;
};

std::map<HGLOBAL, std::unique_ptr<TBlock>>& Blocks() {
    static std::map<HGLOBAL, std::unique_ptr<TBlock>> B;
    return B;
}

TBlock* BlockOf(HGLOBAL Mem) {
    auto It = Blocks().find(Mem);
    return It == Blocks().end() ? nullptr : It->second.get();
}
}  // namespace

HGLOBAL GlobalAlloc(UINT, size_t Bytes) {
    auto B = std::make_unique<TBlock>();
    B->Bytes.assign(std::max<size_t>(Bytes, 1), 0);   // zeroed whatever the flags say
    HGLOBAL H = B.get();
    Blocks()[H] = std::move(B);
    return H;
}

HGLOBAL GlobalFree(HGLOBAL Mem) {
    if (!Mem) return nullptr;
    return Blocks().erase(Mem) ? nullptr : Mem;
}

void* GlobalLock(HGLOBAL Mem) {
    TBlock* B = BlockOf(Mem);
    if (!B) return nullptr;
    ++B->Locks;
    return B->Bytes.data();
}

BOOL GlobalUnlock(HGLOBAL Mem) {
    TBlock* B = BlockOf(Mem);
    if (!B || B->Locks == 0) return FALSE;
    return --B->Locks > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL Mem) {
    TBlock* B = BlockOf(Mem);
    return B ? B->Bytes.size() : 0;
}

// ---- the clipboard

namespace {
const String TextMime = u"text/plain";
const String ForeignPrefix = u"application/x-qt-windows-mime;value=\"";

struct TClipboard {
    bool Open = false;
    HWND Opener = nullptr;
    HWND Owner = nullptr;
    std::map<UINT, std::string> Written;     // what this program put there since EmptyClipboard
    std::vector<UINT> Order;                 // ... in the order it was put there
    uint32_t Published = 0;                  // the desktop's change count after this program's last change
    bool HasPublished = false;
    std::vector<HGLOBAL> Handed;             // blocks GetClipboardData gave out, freed on close
    std::vector<HBITMAP> HandedBitmaps;      // bitmaps it gave out, deleted on close
    std::vector<HGLOBAL> Given;              // blocks SetClipboardData took, freed when emptied
    std::vector<HBITMAP> GivenBitmaps;       // bitmaps it took, deleted when emptied
};

TClipboard& Board() {
    static TClipboard C;
    return C;
}

bool IsTextFormat(UINT F) { return F == CF_UNICODETEXT || F == CF_TEXT || F == CF_OEMTEXT; }

String FormatName(UINT F) {
    char16_t Buffer[256];
    const int N = GetClipboardFormatNameW(F, Buffer, 256);
    return N > 0 ? String(Buffer, size_t(N)) : String();
}

UINT HtmlFormat() { return RegisterClipboardFormatW(u"HTML Format"); }
UINT RtfFormat() { return RegisterClipboardFormatW(u"Rich Text Format"); }
bool IsBitmapFormat(UINT F) { return F == CF_DIB || F == CF_BITMAP; }
bool IsRtfMime(const String& M) { return M == u"text/rtf" || M == u"application/rtf" || M == u"text/richtext"; }

// The clipboard holds what this program put there (nobody changed it since).
bool Ours() {
    const TClipboard& C = Board();
    return C.HasPublished && Platform::ClipboardSequence() == C.Published;
}

// The MIME type a non-text format travels as: a registered name that is a MIME type stays as it
// is, other names use the toolkit's type for foreign formats, unnamed formats a private type.
String MimeOf(UINT F) {
    if (IsTextFormat(F)) return TextMime;
    const String Name = FormatName(F);
    if (Name.empty()) return u"application/x-host-clipboard-format;value=" + IntToStr(int64_t(F));
    if (Name.find(u'/') != String::npos) return Name;
    return ForeignPrefix + Name + u"\"";
}

UINT FormatOfMime(const String& Mime) {
    if (Mime == TextMime || Mime.rfind(u"text/plain;", 0) == 0) return CF_UNICODETEXT;
    if (Mime.rfind(ForeignPrefix, 0) == 0 && Mime.size() > ForeignPrefix.size() && Mime.back() == u'"')
        return RegisterClipboardFormatW(Mime.substr(ForeignPrefix.size(), Mime.size() - ForeignPrefix.size() - 1).c_str());
    const String Private = u"application/x-host-clipboard-format;value=";
    if (Mime.rfind(Private, 0) == 0) return UINT(StrToIntDef(Mime.substr(Private.size()), 0));
    return RegisterClipboardFormatW(Mime.c_str());
}

// Text from a block of the given text format (up to its terminating zero).
String TextOfBlock(UINT F, const std::vector<uint8_t>& B) {
    if (F == CF_UNICODETEXT) {
        String S(B.size() / 2, u'\0');
        std::memcpy(S.data(), B.data(), S.size() * 2);
        const size_t End = S.find(u'\0');
        return End == String::npos ? S : S.substr(0, End);
    }
    size_t N = 0;
    while (N < B.size() && B[N]) ++N;
    return TEncoding::ANSI()->GetString(B.data(), N);
}

HGLOBAL BlockOfText(UINT F, const String& Text) {
    std::vector<uint8_t> Bytes;
    if (F == CF_UNICODETEXT) {
        Bytes.resize((Text.size() + 1) * 2, 0);
        std::memcpy(Bytes.data(), Text.data(), Text.size() * 2);
    } else {
        Bytes = TEncoding::ANSI()->GetBytes(Text);
        Bytes.push_back(0);
    }
    HGLOBAL H = GlobalAlloc(GMEM_MOVEABLE, Bytes.size());
    std::memcpy(GlobalLock(H), Bytes.data(), Bytes.size());
    GlobalUnlock(H);
    return H;
}

void Publish() {
    std::vector<Platform::TClipboardItem> Items;
    auto Add = [&](const String& Mime, std::string Bytes) { Items.push_back({Mime, std::move(Bytes)}); };
    const auto& W = Board().Written;
    for (UINT F : Board().Order) {
        const std::string& Bytes = W.at(F);
        if (IsTextFormat(F)) {
            if (F != CF_UNICODETEXT && W.count(CF_UNICODETEXT)) continue;   // the Unicode text wins
            Add(TextMime, StringToUtf8(TextOfBlock(F, std::vector<uint8_t>(Bytes.begin(), Bytes.end()))));
        } else if (F == HtmlFormat()) {
            const std::string Html = ClipFormats::HtmlOfClipboardHtml(Bytes);
            if (!Html.empty()) Add(u"text/html", Html);
            Add(MimeOf(F), Bytes);
        } else if (F == RtfFormat()) {
            Add(u"text/rtf", Bytes);
            Add(u"application/rtf", Bytes);
        } else if (IsBitmapFormat(F)) {
            if (F == CF_BITMAP && W.count(CF_DIB)) continue;   // one picture
            const std::string Bmp = ClipFormats::BmpOfDib(Bytes);
            if (!Bmp.empty()) Add(u"image/bmp", Bmp);
        } else {
            Add(MimeOf(F), Bytes);
        }
    }
    Platform::SetClipboardContents(Items);
    Board().Published = Platform::ClipboardSequence();
    Board().HasPublished = true;
}

std::vector<UINT> AvailableFormats() {
    std::vector<UINT> Result;
    std::set<UINT> Seen;
    auto Offer = [&](UINT F) {
        if (F && Seen.insert(F).second) Result.push_back(F);
    };
    if (Ours()) {
        for (UINT F : Board().Order) {
            if (IsTextFormat(F)) {
                for (UINT T : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT}) Offer(T);
            } else if (IsBitmapFormat(F)) {
                Offer(CF_BITMAP);
                Offer(CF_DIB);
            } else {
                Offer(F);
            }
        }
        return Result;
    }
    for (const String& M : Platform::ClipboardMimeTypes()) {
        const UINT F = FormatOfMime(M);
        if (F == CF_UNICODETEXT) {
            for (UINT T : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT}) Offer(T);
            continue;
        }
        if (M == u"text/html") Offer(HtmlFormat());
        if (IsRtfMime(M)) Offer(RtfFormat());
        Offer(F);
    }
    if (Platform::ClipboardHasImage()) {
        Offer(CF_BITMAP);
        Offer(CF_DIB);
    }
    return Result;
}

// Bytes another program offers as Mime, within the bound.
bool ForeignBytes(const String& Mime, std::string& Bytes) {
    if (!Platform::ClipboardData(Mime, Bytes)) return false;
    if (Bytes.size() > ClipFormats::MaxForeignBytes) {
        Bytes.clear();
        return false;
    }
    return true;
}

// The bytes of a non-text format as this program would have put them there.
bool FormatBytes(UINT Format, std::string& Bytes) {
    if (Ours()) {
        const auto& W = Board().Written;
        if (IsBitmapFormat(Format)) {
            auto It = W.count(CF_DIB) ? W.find(CF_DIB) : W.find(CF_BITMAP);
            if (It == W.end()) return false;
            Bytes = It->second;
            return true;
        }
        auto It = W.find(Format);
        if (It == W.end()) return false;
        Bytes = It->second;
        return true;
    }
    if (Format == HtmlFormat()) {
        // The header of another program is checked; text/html gets a header of its own.
        ClipFormats::THtmlOffsets O;
        if (ForeignBytes(MimeOf(Format), Bytes) && ClipFormats::ParseHtmlHeader(Bytes, O)) return true;
        std::string Html;
        if (!ForeignBytes(u"text/html", Html)) return false;
        Bytes = ClipFormats::WrapHtml(ClipFormats::Utf8Html(Html));
        return Bytes.size() <= ClipFormats::MaxForeignBytes;
    }
    if (Format == RtfFormat()) {
        for (const String& M : {String(u"text/rtf"), String(u"application/rtf"), String(u"text/richtext"), MimeOf(Format)})
            if (ForeignBytes(M, Bytes)) return true;
        return false;
    }
    if (IsBitmapFormat(Format)) {
        std::string Bmp;
        if (!Platform::ClipboardImage(Bmp) || Bmp.size() > ClipFormats::MaxForeignBytes) return false;
        return ClipFormats::DibOfBmp(Bmp, Bytes);
    }
    return ForeignBytes(MimeOf(Format), Bytes);
}

void FreeHanded() {
    for (HGLOBAL H : Board().Handed) GlobalFree(H);
    Board().Handed.clear();
    for (HBITMAP B : Board().HandedBitmaps) DeleteObject(B);
    Board().HandedBitmaps.clear();
}
}  // namespace

BOOL OpenClipboard(HWND Owner) {
    if (!IsGuiThread()) return FALSE;
    TClipboard& C = Board();
    if (C.Open) return FALSE;
    if (Owner && !Find(Owner)) return FALSE;
    C.Open = true;
    C.Opener = Owner;
    return TRUE;
}

BOOL CloseClipboard() {
    TClipboard& C = Board();
    if (!C.Open) return FALSE;
    C.Open = false;
    C.Opener = nullptr;
    FreeHanded();
    return TRUE;
}

BOOL EmptyClipboard() {
    TClipboard& C = Board();
    if (!C.Open) return FALSE;
    C.Written.clear();
    C.Order.clear();
    for (HGLOBAL H : C.Given) GlobalFree(H);
    C.Given.clear();
    for (HBITMAP B : C.GivenBitmaps) DeleteObject(B);
    C.GivenBitmaps.clear();
    C.Owner = C.Opener;
    Platform::SetClipboardContents({});
    C.Published = Platform::ClipboardSequence();
    C.HasPublished = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT Format, HANDLE Mem) {
    TClipboard& C = Board();
    if (!C.Open || Format == 0) return nullptr;
    std::string Bytes;
    if (Format == CF_BITMAP) {
        // A bitmap handle: the clipboard keeps its pixels and owns the handle.
        Bytes = ClipFormats::DibOfBitmap(static_cast<HBITMAP>(Mem));
        if (Bytes.empty()) return nullptr;
        if (std::find(C.GivenBitmaps.begin(), C.GivenBitmaps.end(), Mem) == C.GivenBitmaps.end())
            C.GivenBitmaps.push_back(static_cast<HBITMAP>(Mem));
    } else {
        TBlock* B = BlockOf(Mem);
        if (!B) return nullptr;
        Bytes.assign(B->Bytes.begin(), B->Bytes.end());
        if (Format == CF_DIB && ClipFormats::DibSize(Bytes) == 0) return nullptr;   // not a bitmap
        if (std::find(C.Given.begin(), C.Given.end(), Mem) == C.Given.end()) C.Given.push_back(Mem);   // the clipboard owns it now
    }
    if (!C.Written.count(Format)) C.Order.push_back(Format);
    C.Written[Format] = std::move(Bytes);
    Publish();
    return Mem;
}

HANDLE GetClipboardData(UINT Format) {
    TClipboard& C = Board();
    if (!C.Open) return nullptr;
    if (IsTextFormat(Format)) {
        String Text;
        if (!Platform::ClipboardText(Text)) return nullptr;
        HGLOBAL H = BlockOfText(Format, Text);
        C.Handed.push_back(H);
        return H;
    }
    if (!IsClipboardFormatAvailable(Format)) return nullptr;
    std::string Bytes;
    if (!FormatBytes(Format, Bytes)) return nullptr;
    if (Format == CF_BITMAP) {
        HBITMAP B = ClipFormats::BitmapOfDib(Bytes);
        if (B) C.HandedBitmaps.push_back(B);
        return B;
    }
    HGLOBAL H = GlobalAlloc(GMEM_MOVEABLE, Bytes.size());
    if (!Bytes.empty()) std::memcpy(GlobalLock(H), Bytes.data(), Bytes.size());
    GlobalUnlock(H);
    C.Handed.push_back(H);
    return H;
}

BOOL IsClipboardFormatAvailable(UINT Format) {
    for (UINT F : AvailableFormats())
        if (F == Format) return TRUE;
    return FALSE;
}

int CountClipboardFormats() { return int(AvailableFormats().size()); }

UINT EnumClipboardFormats(UINT Format) {
    if (!Board().Open) return 0;
    const std::vector<UINT> All = AvailableFormats();
    if (Format == 0) return All.empty() ? 0 : All.front();
    for (size_t I = 0; I + 1 < All.size(); ++I)
        if (All[I] == Format) return All[I + 1];
    return 0;
}

HWND GetClipboardOwner() { return Find(Board().Owner) ? Board().Owner : nullptr; }
HWND GetOpenClipboardWindow() { return Board().Open ? Board().Opener : nullptr; }
DWORD GetClipboardSequenceNumber() { return DWORD(Platform::ClipboardSequence()); }
