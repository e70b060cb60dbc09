#include "host/rtl/RegistryStore.h"
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include "host/rtl/FileUtils.h"
#include "host/rtl/Strings.h"

namespace RegistryStore {

namespace {

const std::pair<HKEY, const char16_t*> RootNames[] = {
    {HKEY_CLASSES_ROOT, u"HKEY_CLASSES_ROOT"},     {HKEY_CURRENT_USER, u"HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, u"HKEY_LOCAL_MACHINE"},   {HKEY_USERS, u"HKEY_USERS"},
    {HKEY_CURRENT_CONFIG, u"HKEY_CURRENT_CONFIG"}, {HKEY_DYN_DATA, u"HKEY_DYN_DATA"},
};

String Quote(const String& S) {
    String R = u"\"";
    for (Char C : S) {
        switch (C) {
        case u'\\': R += u"\\\\"; break;
        case u'"': R += u"\\\""; break;
        case u'\n': R += u"\\n"; break;
        case u'\r': R += u"\\r"; break;
        case u'\t': R += u"\\t"; break;
        default:
            // Control characters and surrogates are escaped, so that any String survives.
            if (C < 0x20 || (C >= 0xD800 && C <= 0xDFFF)) R += u"\\u" + IntToHex(C, 4);
            else R.push_back(C);
        }
    }
    return R + u"\"";
}

// Reads a quoted string at P (at the opening quote); advances P past the closing quote.
bool Unquote(const String& S, size_t& P, String& Out) {
    if (P >= S.size() || S[P] != u'"') return false;
    Out.clear();
    for (++P; P < S.size(); ++P) {
        Char C = S[P];
        if (C == u'"') {
            ++P;
            return true;
        }
        if (C != u'\\') {
            Out.push_back(C);
            continue;
        }
        if (++P >= S.size()) return false;
        switch (S[P]) {
        case u'n': Out.push_back(u'\n'); break;
        case u'r': Out.push_back(u'\r'); break;
        case u't': Out.push_back(u'\t'); break;
        case u'u': {
            if (P + 4 >= S.size()) return false;
            int V = 0;
            if (!TryStrToInt(u"$" + S.substr(P + 1, 4), V)) return false;
            Out.push_back(static_cast<Char>(V));
            P += 4;
            break;
        }
        default: Out.push_back(S[P]);
        }
    }
    return false;
}

String TextOf(const std::vector<uint8_t>& Data) {
    String R;
    for (size_t I = 0; I + 1 < Data.size(); I += 2) {
        Char C = static_cast<Char>(Data[I] | (Data[I + 1] << 8));
        if (C == 0) break;
        R.push_back(C);
    }
    return R;
}

std::vector<uint8_t> DataOf(const String& S) {
    std::vector<uint8_t> R;
    for (Char C : S) {
        R.push_back(static_cast<uint8_t>(C & 0xFF));
        R.push_back(static_cast<uint8_t>(C >> 8));
    }
    R.push_back(0);
    R.push_back(0);
    return R;
}

void SerializeKey(const TKey& Key, const String& Path, String& Out) {
    Out += u"[" + Path + u"]\n";
    for (const TValue& V : Key.Values) {
        Out += Quote(V.Name) + u"=";
        bool IsText = (V.Type == rdString || V.Type == rdExpandString) && V.Data.size() % 2 == 0 && V.Data.size() >= 2;
        if (IsText) {
            Out += (V.Type == rdString ? u"string:" : u"expandstring:") + Quote(TextOf(V.Data));
        } else if (V.Type == rdInteger && V.Data.size() == 4) {
            int32_t I = static_cast<int32_t>(V.Data[0] | (V.Data[1] << 8) | (V.Data[2] << 16) | (uint32_t(V.Data[3]) << 24));
            Out += u"integer:" + IntToStr(I);
        } else {
            Out += u"binary:";
            static const char16_t Hex[] = u"0123456789abcdef";
            for (uint8_t B : V.Data) {
                Out.push_back(Hex[B >> 4]);
                Out.push_back(Hex[B & 15]);
            }
        }
        Out += u"\n";
    }
    Out += u"\n";
    for (const auto& [Upper, Child] : Key.Children) SerializeKey(*Child, Path + u"\\" + Child->Name, Out);
}

bool ParseValue(const String& Line, TValue& V) {
    size_t P = 0;
    if (!Unquote(Line, P, V.Name) || P >= Line.size() || Line[P] != u'=') return false;
    String Rest = Line.substr(P + 1);
    size_t Colon = Rest.find(u':');
    if (Colon == String::npos) return false;
    String Type = Rest.substr(0, Colon), Data = Rest.substr(Colon + 1);
    if (Type == u"string" || Type == u"expandstring") {
        String Text;
        size_t Q = 0;
        if (!Unquote(Data, Q, Text)) return false;
        V.Type = Type == u"string" ? rdString : rdExpandString;
        V.Data = DataOf(Text);
    } else if (Type == u"integer") {
        int I;
        if (!TryStrToInt(Data, I)) return false;
        V.Type = rdInteger;
        V.Data = {uint8_t(I & 0xFF), uint8_t((I >> 8) & 0xFF), uint8_t((I >> 16) & 0xFF), uint8_t((uint32_t(I) >> 24) & 0xFF)};
    } else if (Type == u"binary") {
        if (Data.size() % 2) return false;
        V.Type = rdBinary;
        V.Data.clear();
        for (size_t I = 0; I < Data.size(); I += 2) {
            int B;
            if (!TryStrToInt(u"$" + Data.substr(I, 2), B)) return false;
            V.Data.push_back(static_cast<uint8_t>(B));
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace

TKey* TKey::Child(const String& ChildName) const {
    auto It = Children.find(AnsiUpperCase(ChildName));
    return It == Children.end() ? nullptr : It->second.get();
}

TKey* TKey::AddChild(const String& ChildName) {
    auto& Slot = Children[AnsiUpperCase(ChildName)];
    if (!Slot) {
        Slot = std::make_unique<TKey>();
        Slot->Name = ChildName;
    }
    return Slot.get();
}

TValue* TKey::Value(const String& ValueName) {
    for (TValue& V : Values)
        if (AnsiSameText(V.Name, ValueName)) return &V;
    return nullptr;
}

TKey* TTree::Find(HKEY Root, const TPath& Path) {
    if (RootName(Root).empty()) return nullptr;
    TKey* K = &Roots[Root];   // the root keys always exist
    for (const String& Part : Path)
        if (!(K = K->Child(Part))) return nullptr;
    return K;
}

TKey* TTree::Create(HKEY Root, const TPath& Path) {
    if (RootName(Root).empty()) return nullptr;
    TKey* K = &Roots[Root];
    for (const String& Part : Path) K = K->AddChild(Part);
    return K;
}

bool TTree::Delete(HKEY Root, const TPath& Path) {
    if (Path.empty()) return false;
    TPath Parent(Path.begin(), Path.end() - 1);
    TKey* P = Find(Root, Parent);
    return P && P->Children.erase(AnsiUpperCase(Path.back())) > 0;
}

bool SplitPath(const String& Path, TPath& Parts) {
    Parts.clear();
    size_t P = 0;
    while (P <= Path.size()) {
        size_t Next = Path.find(u'\\', P);
        if (Next == String::npos) Next = Path.size();
        String Part = Path.substr(P, Next - P);
        P = Next + 1;
        if (Part.empty()) continue;
        if (Part.size() > 255) return false;
        for (Char C : Part)
            if (C < 0x20) return false;
        Parts.push_back(Part);
    }
    return true;
}

String RootName(HKEY Root) {
    for (const auto& [Key, Name] : RootNames)
        if (Key == Root) return Name;
    return String();
}

std::string Serialize(const TTree& Tree) {
    String Out = u"; registry store: one [key] line per key, then its values as \"name\"=type:data\n\n";
    for (const auto& [Root, Key] : Tree.Roots)
        if (!Key.Values.empty() || !Key.Children.empty()) SerializeKey(Key, RootName(Root), Out);
    return StringToUtf8(Out);
}

void Parse(const std::string& Text, TTree& Tree) {
    Tree.Roots.clear();
    String All = Utf8ToString(Text);
    TKey* Current = nullptr;
    size_t P = 0;
    while (P < All.size()) {
        size_t End = All.find(u'\n', P);
        if (End == String::npos) End = All.size();
        String Line = All.substr(P, End - P);
        P = End + 1;
        if (!Line.empty() && Line.back() == u'\r') Line.pop_back();
        if (Line.empty() || Line[0] == u';') continue;
        if (Line[0] == u'[') {
            Current = nullptr;
            size_t Close = Line.rfind(u']');
            if (Close == String::npos) continue;
            TPath Parts;
            if (!SplitPath(Line.substr(1, Close - 1), Parts) || Parts.empty()) continue;
            for (const auto& [Root, Name] : RootNames)
                if (AnsiSameText(Parts[0], Name)) Current = Tree.Create(Root, TPath(Parts.begin() + 1, Parts.end()));
            continue;
        }
        TValue V;
        if (!Current || !ParseValue(Line, V)) continue;
        if (TValue* Old = Current->Value(V.Name)) *Old = V;
        else Current->Values.push_back(V);
    }
}

// ---------------------------------------------------------------------------------------------

TStore& TStore::Instance() {
    // Never destroyed: registry objects in other static objects may still use it at exit.
    static TStore* S = [] {
        auto* Store = new TStore;
        std::atexit([] {
            try {
                Instance().Flush();
            } catch (...) {
                // at exit nobody can hear of it any more
            }
        });
        return Store;
    }();
    return *S;
}

String TStore::FileName() {
    std::lock_guard<std::recursive_mutex> G(FLock);
    if (FFileName.empty()) {
        const char* Env = std::getenv("HOST_REGISTRY_FILE");
        if (Env && *Env) {
            FFileName = Utf8ToString(Env);
        } else {
            String Program = ChangeFileExt(ExtractFileName(ParamStr(0)), String());
            if (Program.empty()) Program = u"program";
            FFileName = GetConfigHome() + u"/" + Program + u"/registry";
        }
    }
    return FFileName;
}

void TStore::SetFileName(const String& Name) {
    std::lock_guard<std::recursive_mutex> G(FLock);
    Flush();
    FFileName = Name;
    FLoaded = false;
    FTree.Roots.clear();
}

TStore::TStamp TStore::StampOfFile() {
    struct stat St;
    TStamp S;
    if (::stat(StringToUtf8(FileName()).c_str(), &St) == 0) {
        S.MTimeNs = static_cast<int64_t>(St.st_mtim.tv_sec) * 1000000000 + St.st_mtim.tv_nsec;
        S.Size = St.st_size;
        S.Inode = St.st_ino;
    }
    return S;
}

void TStore::LoadFromFile() {
    FStamp = StampOfFile();
    std::vector<uint8_t> Bytes;
    if (FStamp.Size >= 0) {
        try {
            Bytes = ReadFileBytes(FileName());
        } catch (const EStreamError&) {
            Bytes.clear();   // unreadable: an empty registry, as for a missing file
        }
    }
    Parse(std::string(Bytes.begin(), Bytes.end()), FTree);
    FLoaded = true;
}

TTree& TStore::Current() {
    std::lock_guard<std::recursive_mutex> G(FLock);
    if (!FLoaded || (FPending.empty() && !(StampOfFile() == FStamp))) LoadFromFile();
    return FTree;
}

void TStore::Change(const std::function<void(TTree&)>& Op) {
    std::lock_guard<std::recursive_mutex> G(FLock);
    Op(Current());
    FPending.push_back(Op);
}

void TStore::Flush() {
    std::lock_guard<std::recursive_mutex> G(FLock);
    if (FPending.empty()) return;
    String Name = FileName();
    ForceDirectories(ExtractFileDir(Name));
    // Serialize writers of all processes through a lock file next to the store.
    int LockFd = ::open(StringToUtf8(Name + u".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (LockFd >= 0) ::flock(LockFd, LOCK_EX);
    try {
        if (!(StampOfFile() == FStamp)) {
            LoadFromFile();
            for (const auto& Op : FPending) Op(FTree);
        }
        std::string Text = Serialize(FTree);
        WriteFileAtomically(Name, std::vector<uint8_t>(Text.begin(), Text.end()), 0600);
        FPending.clear();
        FStamp = StampOfFile();
    } catch (...) {
        if (LockFd >= 0) ::close(LockFd);
        throw;
    }
    if (LockFd >= 0) ::close(LockFd);
}

}  // namespace RegistryStore
