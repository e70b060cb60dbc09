// Drag and drop through the desktop: a drag of the program becomes the desktop's drag of MIME
// data, and the desktop's drags over the program's windows reach the drop targets registered for
// them. Text travels as UTF-8 "text/plain" (so no character is lost), file lists as
// "text/uri-list", registered formats as their own MIME types.
#include <QString>
#include <QStringList>
#include <QUrl>
#include "host/platform/Platform.h"
#include "host/platform/PlatformDragDrop.h"
#include "host/rtl/Strings.h"
#include "host/win/OleDragDropInternal.h"
#include "host/win/Windows.h"

namespace OleImpl {
namespace {
const String TextMime = u"text/plain";
const String UriListMime = u"text/uri-list";
const String ForeignPrefix = u"application/x-qt-windows-mime;value=\"";
const String PrivatePrefix = u"application/x-host-clipboard-format;value=";

String FormatName(UINT F) {
    char16_t Buffer[256];
    const int N = GetClipboardFormatNameW(F, Buffer, 256);
    return N > 0 ? String(Buffer, size_t(N)) : String();
}

String MimeOfFormat(UINT F) {
    const String Name = FormatName(F);
    if (Name.empty()) return PrivatePrefix + IntToStr(int64_t(F));
    if (Name.find(u'/') != String::npos) return Name;
    return ForeignPrefix + Name + u"\"";
}

bool IsTextMime(const String& M) { return M == TextMime || M.rfind(u"text/plain;", 0) == 0; }

UINT FormatOfMime(const String& M) {
    if (M.rfind(ForeignPrefix, 0) == 0 && M.size() > ForeignPrefix.size() && M.back() == u'"')
        return RegisterClipboardFormatW(M.substr(ForeignPrefix.size(), M.size() - ForeignPrefix.size() - 1).c_str());
    if (M.rfind(PrivatePrefix, 0) == 0) return UINT(StrToIntDef(M.substr(PrivatePrefix.size()), 0));
    return RegisterClipboardFormatW(M.c_str());
}

String Utf8ToText(const std::string& Bytes) { return QString::fromUtf8(Bytes.data(), qsizetype(Bytes.size())).toStdU16String(); }

std::string TextToUtf8(const String& Text) {
    const QByteArray B = QString::fromStdU16String(Text).toUtf8();
    return std::string(B.constData(), size_t(B.size()));
}

std::vector<String> FilesOfUriList(const std::string& Bytes) {
    std::vector<String> Files;
    for (const QString& Line : QString::fromUtf8(Bytes.data(), qsizetype(Bytes.size())).split(u'\n')) {
        const QString L = Line.trimmed();
        if (L.isEmpty() || L.startsWith(u'#')) continue;
        const QUrl Url(L);
        if (Url.isLocalFile()) Files.push_back(Url.toLocalFile().toStdU16String());
    }
    return Files;
}

std::string UriListOfFiles(const std::vector<String>& Files) {
    std::string List;
    for (const String& F : Files) {
        const QByteArray U = QUrl::fromLocalFile(QString::fromStdU16String(F)).toEncoded();
        List.append(U.constData(), size_t(U.size()));
        List.append("\r\n");
    }
    return List;
}

// ---- the desktop's drags over the program's windows

struct TDropState {
    IDropTarget* Target = nullptr;
};

TDropState& State() {
    static TDropState S;
    return S;
}

DWORD KeyStateOf(const Platform::TDropEvent& Ev) {
    DWORD K = 0;
    if (Ev.Buttons & 1) K |= DWORD(MK_LBUTTON);
    if (Ev.Buttons & 2) K |= DWORD(MK_RBUTTON);
    if (Ev.Buttons & 4) K |= DWORD(MK_MBUTTON);
    if (Ev.Modifiers & Platform::ModControl) K |= DWORD(MK_CONTROL);
    if (Ev.Modifiers & Platform::ModShift) K |= DWORD(MK_SHIFT);
    return K;
}

// One action out of what the target answered, as the desktop wants it.
unsigned OneAction(DWORD Effect, const Platform::TDropEvent& Ev) {
    const DWORD E = Effect & Ev.Allowed;
    if ((E & DROPEFFECT_MOVE) && !(Ev.Modifiers & Platform::ModControl)) return Platform::DropMove;
    if (E & DROPEFFECT_COPY) return Platform::DropCopy;
    if (E & DROPEFFECT_MOVE) return Platform::DropMove;
    if (E & DROPEFFECT_LINK) return Platform::DropLink;
    return 0;
}

IDataObject* DataOfEvent(const Platform::TDropEvent& Ev) {
    std::vector<UINT> Formats;
    bool Text = false;
    for (const String& M : Ev.MimeTypes) {
        if (IsTextMime(M)) Text = true;
        else if (M == UriListMime) Formats.push_back(CF_HDROP);
        else if (UINT F = FormatOfMime(M)) Formats.push_back(F);
    }
    if (Text) Formats.insert(Formats.begin(), {CF_UNICODETEXT, CF_TEXT});
    auto Read = [&Ev](UINT Format, std::string& Bytes) -> bool {
        std::string Raw;
        if (Format == CF_UNICODETEXT || Format == CF_TEXT) {
            bool Got = false;
            for (const String& M : Ev.MimeTypes)
                if (IsTextMime(M) && (Got = Ev.Read(M, Raw))) break;
            if (!Got) return false;
            Bytes = TextBytes(Format, Utf8ToText(Raw));
            return true;
        }
        if (Format == CF_HDROP) {
            if (!Ev.Read(UriListMime, Raw)) return false;
            const std::vector<String> Files = FilesOfUriList(Raw);
            if (Files.empty()) return false;
            Bytes = FileListBytes(Files);
            return true;
        }
        return Ev.Read(MimeOfFormat(Format), Bytes);
    };
    return CreateReaderDataObject(std::move(Formats), Read);
}

void Leave() {
    TDropState& S = State();
    if (!S.Target) return;
    S.Target->DragLeave();
    S.Target->Release();
    S.Target = nullptr;
}

unsigned HandleDrop(const Platform::TDropEvent& Ev) {
    TDropState& S = State();
    if (Ev.Kind == Platform::TDropEventKind::Leave) {
        Leave();
        return 0;
    }
    const POINT P{Ev.ScreenX, Ev.ScreenY};
    const POINTL Pl{P.X, P.Y};
    IDropTarget* Now = DropTargetOfWindow(WindowFromPoint(P));
    const DWORD Keys = KeyStateOf(Ev);
    DWORD E = Ev.Allowed;
    IDataObject* Data = DataOfEvent(Ev);
    if (Now != S.Target) {
        Leave();
        if (Now) {
            S.Target = Now;
            Now->AddRef();
            Now->DragEnter(Data, Keys, Pl, &E);
        }
    } else if (Now && Ev.Kind != Platform::TDropEventKind::Drop) {
        Now->DragOver(Keys, Pl, &E);
    }
    unsigned Action = Now ? OneAction(E, Ev) : 0;
    if (Ev.Kind == Platform::TDropEventKind::Drop && Now) {
        if (Action) {
            E = DWORD(Action);
            Now->Drop(Data, Keys, Pl, &E);
            Action = OneAction(E, Ev);
        } else {
            Now->DragLeave();
        }
        S.Target->Release();
        S.Target = nullptr;
    }
    EndReaderDataObject(Data);
    Data->Release();
    return Action;
}
}  // namespace

bool UseDesktopDrag() { return !Platform::IsOffscreen(); }

void InstallDesktopDropHandler() {
    static bool Installed = false;
    if (Installed || !UseDesktopDrag()) return;
    Installed = true;
    Platform::SetDropHandler(HandleDrop);
}

HRESULT DesktopDrag(IDataObject* Data, IDropSource* Source, DWORD OkEffects, DWORD* Effect,
                    const Platform::TDragPicture* Picture) {
    std::vector<Platform::TClipboardItem> Items;
    bool HasUnicode = false;
    std::vector<std::pair<UINT, std::string>> Blocks;
    IEnumFORMATETC* Enum = nullptr;
    if (Data->EnumFormatEtc(DATADIR_GET, &Enum) == S_OK && Enum) {
        FORMATETC F;
        ULONG Got = 0;
        while (Enum->Next(1, &F, &Got) == S_OK && Got == 1) {
            if (!(F.tymed & TYMED_HGLOBAL) || F.dwAspect != DVASPECT_CONTENT) continue;
            F.tymed = TYMED_HGLOBAL;
            STGMEDIUM M;
            if (Data->GetData(&F, &M) != S_OK) continue;
            if (M.tymed == TYMED_HGLOBAL && M.hGlobal) {
                const auto* P = static_cast<const char*>(GlobalLock(M.hGlobal));
                Blocks.emplace_back(F.cfFormat, std::string(P, GlobalSize(M.hGlobal)));
                GlobalUnlock(M.hGlobal);
                if (F.cfFormat == CF_UNICODETEXT) HasUnicode = true;
            }
            ReleaseStgMedium(&M);
        }
        Enum->Release();
    }
    for (const auto& [Format, Bytes] : Blocks) {
        if (Format == CF_UNICODETEXT || (Format == CF_TEXT && !HasUnicode))
            Items.push_back({TextMime, TextToUtf8(TextOfBytes(Format, Bytes))});
        else if (Format == CF_HDROP)
            Items.push_back({UriListMime, UriListOfFiles(FilesOfBytes(Bytes))});
        else if (Format != CF_TEXT && Format != CF_OEMTEXT)
            Items.push_back({MimeOfFormat(Format), Bytes});
    }
    const unsigned Taken = Platform::RunDesktopDrag(Items, OkEffects & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK), Picture);
    *Effect = DWORD(Taken) & OkEffects;
    Source->GiveFeedback(*Effect);
    return *Effect ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
}

}  // namespace OleImpl
