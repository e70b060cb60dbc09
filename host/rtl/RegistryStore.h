#pragma once
// The registry's keys and values in memory and in their file. Internal to Registry*.cpp.
//
// File format (UTF-8 text): a comment line, then for every key one line "[ROOT\name\name]"
// followed by its values, one per line: "name"=type:data, where type is string, expandstring,
// integer or binary; strings are in double quotes with \\ \" \n \r \t and \uXXXX escapes,
// integers are decimal, binary data is hexadecimal.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>
#include "host/rtl/Registry.h"

namespace RegistryStore {

struct TValue {
    String Name;
    TRegDataType Type = rdUnknown;
    std::vector<uint8_t> Data;   // as the platform keeps it: strings in UTF-16 LE with a final zero
};

struct TKey {
    String Name;
    std::map<String, std::unique_ptr<TKey>> Children;   // by upper-case name: sorted without case
    std::vector<TValue> Values;                          // in creation order

    TKey* Child(const String& Name) const;
    TKey* AddChild(const String& Name);
    TValue* Value(const String& Name);
};

using TPath = std::vector<String>;

// The roots and everything below them.
struct TTree {
    std::map<HKEY, TKey> Roots;
    TKey* Find(HKEY Root, const TPath& Path);
    TKey* Create(HKEY Root, const TPath& Path);
    bool Delete(HKEY Root, const TPath& Path);   // not a root key itself
};

// Splits a key path at '\'; empty parts are skipped. False when a name is not allowed
// (control characters, more than 255 characters).
bool SplitPath(const String& Path, TPath& Parts);
String RootName(HKEY Root);

std::string Serialize(const TTree& Tree);
// Lines that cannot be read are skipped.
void Parse(const std::string& Text, TTree& Tree);

// The one store of the process.
class TStore {
public:
    static TStore& Instance();

    std::recursive_mutex& Lock() { return FLock; }
    // The tree, read again from the file when it changed and nothing is pending.
    TTree& Current();
    // Applies a change now and keeps it for merging with another process's changes.
    void Change(const std::function<void(TTree&)>& Op);
    // Writes pending changes: under the file lock, reads the file again when another process
    // changed it, applies the pending changes once more, and replaces the file.
    void Flush();
    String FileName();
    void SetFileName(const String& Name);

private:
    struct TStamp {
        int64_t MTimeNs = -1, Size = -1;
        uint64_t Inode = 0;
        bool operator==(const TStamp&) const = default;
    };
    TStamp StampOfFile();
    void LoadFromFile();

    std::recursive_mutex FLock;
    TTree FTree;
    std::vector<std::function<void(TTree&)>> FPending;
    String FFileName;    // empty: not chosen yet
    bool FLoaded = false;
    TStamp FStamp;
};

}  // namespace RegistryStore
