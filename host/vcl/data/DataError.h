#pragma once
// The failure of a data provider, and keeping secrets out of every text a failure carries.
#include <cstdint>
#include <vector>
#include "host/rtl/Exceptions.h"
#include "host/rtl/System.h"

// Status codes the providers report with their failures.
constexpr int32_t E_FAIL_STATUS = static_cast<int32_t>(0x80004005u);          // unspecified failure
constexpr int32_t DB_E_ERRORSINCOMMAND = static_cast<int32_t>(0x80040E14u);   // the database refused a statement
constexpr int32_t ADO_E_PROVIDERNOTFOUND = static_cast<int32_t>(0x800A0E7Au); // no such provider

// A failure reported by a data provider (the data-link file, the connection or the database),
// carrying the database's own message, the status code and the provider that raised it.
class EOleException : public Exception {
public:
    EOleException(const String& Msg, int32_t ErrorCode = E_FAIL_STATUS, const String& Source = String())
        : Exception(Msg), FErrorCode(ErrorCode), FSource(Source) {}
    const char* ClassName() const override { return "EOleException"; }
    int32_t ErrorCode() const { return FErrorCode; }
    const String& Source() const { return FSource; }

private:
    int32_t FErrorCode;
    String FSource;
};

namespace Data {

// The secrets of one connection (passwords and the like). Every message that leaves a provider
// passes through Scrub, so a driver that echoes a secret back shows only "****".
class TSecrets {
public:
    void Add(const String& Secret);
    bool Empty() const { return FItems.empty(); }
    // Text with every secret, and every value written after a password keyword
    // ("Password=", "PWD="), replaced by "****".
    String Scrub(const String& Text) const;

private:
    std::vector<String> FItems;
};

}  // namespace Data
