#pragma once
// The failure of a data provider, and keeping passwords out of the texts a failure carries.
#include <cstdint>
#include <initializer_list>
#include "host/rtl/Exceptions.h"
#include "host/rtl/Format.h"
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

// One of the data engine's own messages, given in English, in the desktop's language, as the
// system's data engine gives them; the values are put into the translated text.
String EngineText(const String& English);
String EngineText(const String& English, std::initializer_list<TVarRec> Args);

// Text with the value of every "Password=" and "PWD=" (any letter case, blanks around "=",
// values quoted or braced) replaced by "****": what a driver echoing a connection string back
// shows. Nothing else in the text is touched, so a message never loses letters that happen to
// occur in a password.
String MaskPasswords(const String& Text);

}  // namespace Data
