#pragma once
// The class library's component-stream encoding at the level of single records: the "TPF0"
// signature, the class name, the (empty) component name, then properties as a path and one
// typed value, closed by two end bytes. The writer produces the exact bytes the class library's
// writer would for the value types below; the reader parses a record into plain values, checks
// every length against the stream and against limits, and never builds objects from names.
#include <cstdint>
#include <vector>
#include "host/rtl/Streams.h"

enum class TStreamValueType : uint8_t {
    vaNull = 0x00,        // end of a list
    vaList = 0x01,
    vaInt8 = 0x02,
    vaInt16 = 0x03,
    vaInt32 = 0x04,
    vaExtended = 0x05,    // x87 80-bit extended
    vaString = 0x06,      // short string: one length byte
    vaIdent = 0x07,
    vaFalse = 0x08,
    vaTrue = 0x09,
    vaBinary = 0x0A,
    vaSet = 0x0B,
    vaLString = 0x0C,     // 4-byte length
    vaWString = 0x12,     // 4-byte count of UTF-16 code units
    vaUTF8String = 0x14,  // 4-byte length
};

// One value as read. Integers of any width land in Int, strings of any form and identifiers in
// Text, set members in Members, binary data in Bytes, list items in Items.
struct TStreamValue {
    TStreamValueType Type = TStreamValueType::vaNull;
    int32_t Int = 0;
    double Float = 0;
    String Text;
    std::vector<String> Members;
    std::vector<uint8_t> Bytes;
    std::vector<TStreamValue> Items;

    bool IsInteger() const;
    bool IsString() const;   // short, long, wide or UTF-8 string
    bool IsBoolean() const { return Type == TStreamValueType::vaFalse || Type == TStreamValueType::vaTrue; }
};

struct TStreamProperty {
    String Path;
    TStreamValue Value;
};

// A component's record: its class and name, its properties, and the records of its children
// (components written inside their owner's or parent's record).
struct TStreamRecord {
    String ClassName;
    String Name;
    std::vector<TStreamProperty> Properties;
    std::vector<TStreamRecord> Children;

    const TStreamProperty* Find(const String& Path) const;
};

// Bounds for a reader of outside data: a record or value beyond them is refused as damaged.
struct TComponentStreamLimits {
    uint32_t MaxStringBytes = 16u << 20;
    uint32_t MaxBinaryBytes = 64u << 20;
    // List items in one record, all its lists together: an item takes one byte of the stream but
    // about 120 bytes once read, so this bounds what a record of tiny items costs (some 8 MB).
    uint32_t MaxListItems = 1u << 16;
    uint32_t MaxSetMembers = 64;
    uint32_t MaxProperties = 4096;   // in one record
    uint32_t MaxComponents = 4096;   // records in one stream, the root's included
    uint32_t MaxDepth = 32;          // children of children ...
};

// The x87 80-bit extended form of a double (10 bytes, little-endian) and back. Values an
// extended can hold beyond a double's range come back as infinities or zeros.
void DoubleToExtended(double Value, uint8_t Out[10]);
double ExtendedToDouble(const uint8_t In[10]);

class TComponentStreamWriter {
public:
    explicit TComponentStreamWriter(TStream& Stream) : FStream(Stream) {}

    // Signature, class name and component name: the root record of a stream.
    void BeginRecord(const String& ClassName, const String& Name = String());
    // A child's record, inside its parent's record after the parent's EndProperties.
    void BeginChildRecord(const String& ClassName, const String& Name);
    void EndProperties();
    void EndChildren();
    // A record without children: EndProperties, then EndChildren.
    void EndRecord();

    // Each writes the path, then the value in the smallest fitting form.
    void WriteInteger(const String& Path, int32_t Value);
    void WriteBoolean(const String& Path, bool Value);
    void WriteIdent(const String& Path, const String& Ident);
    void WriteString(const String& Path, const String& Value);
    void WriteFloat(const String& Path, double Value);
    void WriteSet(const String& Path, const std::vector<String>& Members);
    void WriteBinary(const String& Path, const std::vector<uint8_t>& Data);
    void WriteStringList(const String& Path, const std::vector<String>& Items);

    // The bytes of one value, for callers and tests that build streams by hand.
    static void EncodeInteger(std::vector<uint8_t>& Out, int32_t Value);
    static void EncodeString(std::vector<uint8_t>& Out, const String& Value);
    static void EncodeShortString(std::vector<uint8_t>& Out, const String& Value);

private:
    void Put(const std::vector<uint8_t>& Bytes) { FStream.WriteBuffer(Bytes.data(), int64_t(Bytes.size())); }
    void PutPath(std::vector<uint8_t>& Out, const String& Path) { EncodeShortString(Out, Path); }
    // The bytes of one property are gathered here before they reach the stream.
    std::vector<uint8_t>& Scratch() {
        FScratch.clear();
        return FScratch;
    }
    TStream& FStream;
    std::vector<uint8_t> FScratch;
};

// Reads records from a stream's position, each with its children. Errors: EFilerError "Invalid
// stream format" for a missing signature or a child record nested deeper or more numerous than
// the limits allow, EReadError "Stream read error" when the stream ends inside a record, and
// EReadError "Invalid property value" for an unknown value type or a value beyond the limits.
class TComponentStreamReader {
public:
    explicit TComponentStreamReader(TStream& Stream, TComponentStreamLimits Limits = {})
        : FStream(Stream), FLimits(Limits) {}

    TStreamRecord ReadRecord();

private:
    uint8_t ReadByte();
    uint32_t ReadCount(uint32_t Limit);
    String ReadShortString();
    TStreamValue ReadValue(bool InList);
    void ReadBody(TStreamRecord& R, uint32_t Depth);
    void ReadBytes(void* Buffer, uint32_t Count);
    TStream& FStream;
    TComponentStreamLimits FLimits;
    uint32_t FListItems = 0;   // read in the current record and its children
    uint32_t FComponents = 0;
};
