#pragma once
// The encryption hook consulted when a workbook stream is written. No encryption engine exists in
// the system: data is always written as given, and encrypted workbooks are refused when read.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "host/rtl/SysUtils.h"

// Asks the caller for the password of an encrypted workbook.
using TPasswordEvent = std::function<void(String& Password)>;

// An engine that encodes and decodes the workbook stream. Abstract: the system has none.
class TEncryptionEngine {
public:
    virtual ~TEncryptionEngine() = default;
    virtual bool CheckHash(const String& Password) = 0;
    virtual void Decode(std::vector<uint8_t>& Data, int64_t StreamPosition, int64_t StartPos, int64_t Count,
                        int RecordLen) = 0;
    virtual std::vector<uint8_t> Encode(const std::vector<uint8_t>& Data, int64_t StreamPosition, int64_t StartPos,
                                        int64_t Count, int RecordLen) = 0;
    virtual Word Encode(Word Value, int64_t StreamPosition, int RecordLen) = 0;
    virtual uint32_t Encode(uint32_t Value, int64_t StreamPosition, int RecordLen) = 0;
    virtual std::vector<uint8_t> GetFilePassRecord() = 0;
    virtual int GetFilePassRecordLen() = 0;
};

class TEncryptionData {
public:
    // Only the password is kept; the password event is never needed without an engine.
    explicit TEncryptionData(const String& aReadPassword, const TPasswordEvent& aOnPassword = {});

    String ReadPassword;
    std::unique_ptr<TEncryptionEngine> Engine;   // none
    int ActualRecordLen = 0;                     // the length of the record being written

    // Size of the FILEPASS record the engine writes; 0 without an engine.
    int TotalSize() const;
};
