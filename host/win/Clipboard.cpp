// The clipboard on top of the desktop's: formats map onto MIME types (the text formats onto
// text/plain, registered formats onto the toolkit's type for foreign clipboard formats), blocks
// of global memory carry the data.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include "host/platform/PlatformClipboard.h"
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
    std::vector<HGLOBAL> Handed;             // blocks GetClipboardData gave out, freed on close
    std::vector<HGLOBAL> Given;              // blocks SetClipboardData took, freed when emptied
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
    for (const auto& [F, Bytes] : Board().Written) {
        Platform::TClipboardItem I;
        I.MimeType = MimeOf(F);
        if (IsTextFormat(F)) {
            if (F != CF_UNICODETEXT && Board().Written.count(CF_UNICODETEXT)) continue;   // the Unicode text wins
            I.Bytes = StringToUtf8(TextOfBlock(F, std::vector<uint8_t>(Bytes.begin(), Bytes.end())));
        } else {
            I.Bytes = Bytes;
        }
        Items.push_back(std::move(I));
    }
    Platform::SetClipboardContents(Items);
}

std::vector<UINT> AvailableFormats() {
    std::vector<UINT> Result;
    std::set<UINT> Seen;
    for (const String& M : Platform::ClipboardMimeTypes()) {
        const UINT F = FormatOfMime(M);
        if (F == CF_UNICODETEXT) {
            for (UINT T : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT})
                if (Seen.insert(T).second) Result.push_back(T);
        } else if (F && Seen.insert(F).second) {
            Result.push_back(F);
        }
    }
    return Result;
}

void FreeHanded() {
    for (HGLOBAL H : Board().Handed) GlobalFree(H);
    Board().Handed.clear();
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
    for (HGLOBAL H : C.Given) GlobalFree(H);
    C.Given.clear();
    C.Owner = C.Opener;
    Platform::SetClipboardContents({});
    return TRUE;
}

HANDLE SetClipboardData(UINT Format, HANDLE Mem) {
    TClipboard& C = Board();
    TBlock* B = BlockOf(Mem);
    if (!C.Open || !B || Format == 0) return nullptr;
    C.Written[Format] = std::string(B->Bytes.begin(), B->Bytes.end());
    if (std::find(C.Given.begin(), C.Given.end(), Mem) == C.Given.end()) C.Given.push_back(Mem);   // the clipboard owns it now
    Publish();
    return Mem;
}

HANDLE GetClipboardData(UINT Format) {
    TClipboard& C = Board();
    if (!C.Open) return nullptr;
    HGLOBAL H = nullptr;
    if (IsTextFormat(Format)) {
        String Text;
        if (!Platform::ClipboardText(Text)) return nullptr;
        H = BlockOfText(Format, Text);
    } else {
        std::string Bytes;
        if (!Platform::ClipboardData(MimeOf(Format), Bytes)) return nullptr;
        H = GlobalAlloc(GMEM_MOVEABLE, Bytes.size());
        if (!Bytes.empty()) std::memcpy(GlobalLock(H), Bytes.data(), Bytes.size());
        GlobalUnlock(H);
    }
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
