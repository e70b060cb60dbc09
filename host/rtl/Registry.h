#pragma once
// The registry: a tree of keys holding named, typed values under a few root keys.
// It lives in one file under the user's configuration folder ($XDG_CONFIG_HOME or ~/.config,
// in a folder named after the program), or in the file named by $HOST_REGISTRY_FILE, or in the
// one given to TRegistry::SetStoreFileName. All TRegistry objects of a process share one image
// of it. Changes are written to the file when a key is closed (at once without LazyWrite), when
// the object is deleted and at exit; each write replaces the file atomically, so a crash leaves
// the previous contents. Another process's changes are read in before the next access and merged
// with pending ones before a write.
//
// Key paths use '\' between names; a path starting with '\' is taken from the root key,
// any other from the open key (or the root key when none is open). Names compare without case.
#include <cstdint>
#include "host/rtl/ClassesBase.h"
#include "host/rtl/DateTime.h"
#include "host/rtl/StringList.h"

using HKEY = uintptr_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
constexpr HKEY HKEY_USERS = 0x80000003;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005;
constexpr HKEY HKEY_DYN_DATA = 0x80000006;

constexpr LongWord KEY_QUERY_VALUE = 0x0001;
constexpr LongWord KEY_SET_VALUE = 0x0002;
constexpr LongWord KEY_CREATE_SUB_KEY = 0x0004;
constexpr LongWord KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr LongWord KEY_NOTIFY = 0x0010;
constexpr LongWord KEY_READ = 0x20019;
constexpr LongWord KEY_WRITE = 0x20006;
constexpr LongWord KEY_ALL_ACCESS = 0xF003F;

enum TRegDataType : uint8_t { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegKeyInfo {
    int NumSubKeys = 0;
    int MaxSubKeyLen = 0;
    int NumValues = 0;
    int MaxValueLen = 0;
    int MaxDataLen = 0;
};

struct TRegDataInfo {
    TRegDataType RegData = rdUnknown;
    int DataSize = 0;   // bytes: strings count their UTF-16 units and the terminating zero
};

class TRegistry : public TObject {
public:
    explicit TRegistry(LongWord AAccess = KEY_ALL_ACCESS);
    ~TRegistry() override;

    HKEY RootKey() const { return FRootKey; }
    // Closes the open key and changes the root.
    void SetRootKey(HKEY Value);
    // Non-zero while a key is open.
    HKEY CurrentKey() const { return FOpen ? FHandle : 0; }
    const String& CurrentPath() const { return FCurrentPath; }
    LongWord Access() const { return FAccess; }
    void SetAccess(LongWord Value) { FAccess = Value; }
    bool LazyWrite() const { return FLazyWrite; }
    void SetLazyWrite(bool Value) { FLazyWrite = Value; }

    // Opens Key, creating it (and the keys above it) when CanCreate; false when it does not exist
    // or cannot be created.
    bool OpenKey(const String& Key, bool CanCreate);
    // Opens an existing key for reading; the object's access becomes KEY_READ, so later writes fail.
    bool OpenKeyReadOnly(const String& Key);
    // Creates a key without opening it; ERegistryException "Failed to create key %s" when it cannot.
    bool CreateKey(const String& Key);
    void CloseKey();
    bool KeyExists(const String& Key);
    // Deletes Key with everything below it.
    bool DeleteKey(const String& Key);
    bool HasSubKeys();
    bool GetKeyInfo(TRegKeyInfo& Value);
    // The names of the open key's subkeys (sorted without case) or values (in creation order).
    void GetKeyNames(TStrings* Strings);
    void GetValueNames(TStrings* Strings);

    bool ValueExists(const String& Name);
    bool DeleteValue(const String& Name);
    bool GetDataInfo(const String& ValueName, TRegDataInfo& Value);
    TRegDataType GetDataType(const String& ValueName);
    int GetDataSize(const String& ValueName);   // -1 when there is no such value

    // Reads raise ERegistryException "Failed to get data for '%s'" when the value is missing
    // (ReadString gives "" and ReadBinaryData 0 instead) and "Invalid data type for '%s'" when
    // it has another type. Writes raise "Failed to set data for '%s'" without an open key or
    // without write access.
    String ReadString(const String& Name);
    void WriteString(const String& Name, const String& Value);
    void WriteExpandString(const String& Name, const String& Value);
    int ReadInteger(const String& Name);
    void WriteInteger(const String& Name, int Value);
    bool ReadBool(const String& Name);
    void WriteBool(const String& Name, bool Value);
    double ReadFloat(const String& Name);
    void WriteFloat(const String& Name, double Value);
    TDateTime ReadDate(const String& Name) { return ReadFloat(Name); }
    void WriteDate(const String& Name, TDateTime Value) { WriteFloat(Name, Value); }
    TDateTime ReadDateTime(const String& Name) { return ReadFloat(Name); }
    void WriteDateTime(const String& Name, TDateTime Value) { WriteFloat(Name, Value); }
    TDateTime ReadTime(const String& Name) { return ReadFloat(Name); }
    void WriteTime(const String& Name, TDateTime Value) { WriteFloat(Name, Value); }
    // Copies the value into Buffer; returns its size.
    int ReadBinaryData(const String& Name, void* Buffer, int BufSize);
    void WriteBinaryData(const String& Name, const void* Buffer, int BufSize);

    // The file of the store. Setting it writes pending changes to the old file first.
    static String StoreFileName();
    static void SetStoreFileName(const String& FileName);
    // Writes pending changes now.
    static void FlushStore();

private:
    void PutValue(const String& Name, TRegDataType Type, const std::vector<uint8_t>& Data);
    // The value's type and bytes; false when there is no open key or no such value.
    bool GetValue(const String& Name, TRegDataType& Type, std::vector<uint8_t>& Data);

    HKEY FRootKey = HKEY_CURRENT_USER;
    HKEY FHandle;
    LongWord FAccess;
    bool FLazyWrite = true;
    bool FOpen = false;
    String FCurrentPath;
};
