#pragma once
// Defined properties: the properties an object declares itself (DefineProperties) beside its
// plain ones, stored in a component-stream record under their names. A property's writer proc
// writes one value (or one list of plain values) through the TWriter; a binary property's proc
// writes raw bytes that the record carries as one binary value. Reading works on a record
// already read (and bounded) by TComponentStreamReader, so a proc never sees more than its value.
#include <functional>
#include "host/rtl/ClassesBase.h"
#include "host/rtl/ComponentStream.h"

class TFiler {
public:
    using TReaderProc = std::function<void(TReader&)>;
    using TWriterProc = std::function<void(TWriter&)>;
    using TStreamProc = std::function<void(TStream&)>;

    TFiler() = default;
    virtual ~TFiler() = default;
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;

    // HasData tells a writer whether the property is stored at all; a reader ignores it. A
    // read-only (legacy) property passes no writer proc.
    virtual void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                                bool HasData) = 0;
    virtual void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                                      bool HasData) = 0;

protected:
    void Define(TPersistent* Instance) { Instance->DefineProperties(this); }
};

// Writes the defined properties of an object as properties of the record being written to
// Stream (after TComponentStreamWriter::BeginRecord, before EndRecord).
class TWriter : public TFiler {
public:
    explicit TWriter(TStream& Stream) : FStream(Stream) {}
    void WriteProperties(TPersistent* Instance) { Define(Instance); }
    // A whole stream of Root: its record with its name and defined properties, and inside it the
    // records of the children it reports (GetChildren), each with its own children.
    void WriteComponent(TComponent* Root);

    void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                        bool HasData) override;
    void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                              bool HasData) override;

    // The value of the property being written: one plain value, or a list of them.
    void WriteInteger(int32_t Value);
    void WriteBoolean(bool Value);
    void WriteString(const String& Value);
    void WriteIdent(const String& Value);
    void WriteFloat(double Value);
    void WriteListBegin();
    void WriteListEnd();

private:
    void WriteTree(TComponent* Instance, TComponent* Root, bool IsRoot);
    void BeginValue();
    TStream& FStream;
    std::vector<uint8_t> FValue;
    int FValues = 0;       // plain values written at the top level of the current property
    bool FInList = false;
};

// Reads the defined properties of an object from a record: each property the record holds goes
// to its reader proc; properties it lacks are left as they are. A value of the wrong kind, or a
// proc that reads past its value, raises EReadError "Invalid property value".
class TReader : public TFiler {
public:
    explicit TReader(const TStreamRecord& Record) : FRecord(Record) {}
    void ReadProperties(TPersistent* Instance) { Define(Instance); }
    // Reads the record into Instance: its defined properties, then its children, each created
    // from its registered class (EClassNotFound "Class %s not found" for others, EReadError
    // "Invalid stream format" for a class that is not a component), owned by the parent's
    // GetChildOwner (else by Instance), named, given its parent (SetParentComponent) and read in
    // turn. Every component read is Loaded at the end, in reading order. A child that fails to
    // read is deleted and the error passed on; the children read before it stay.
    void ReadComponent(TComponent* Instance);

    void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                        bool HasData) override;
    void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                              bool HasData) override;

    int32_t ReadInteger();
    bool ReadBoolean();
    String ReadString();   // any string form, identifiers too
    double ReadFloat();    // an integer reads as a float as well
    void ReadListBegin();
    bool EndOfList() const;
    void ReadListEnd();

private:
    void ReadTree(TComponent* Instance, TComponent* Root, std::vector<TComponent*>& Read);
    const TStreamValue& Next();
    const TStreamRecord& FRecord;
    const TStreamValue* FValue = nullptr;   // of the property being read
    bool FTaken = false;                    // the plain value was read
    bool FInList = false;
    size_t FItem = 0;
};
