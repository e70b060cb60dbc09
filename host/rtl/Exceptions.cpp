#include "host/rtl/Exceptions.h"

Exception::Exception(const String& Msg) { SetMessage(Msg); }

Exception::Exception(const String& Fmt, std::initializer_list<TVarRec> Args) { SetMessage(Format(Fmt, Args)); }

void Exception::SetMessage(const String& Value) {
    FMessage = Value;
    FUtf8 = StringToUtf8(Value);
}

void Abort() { throw EAbort(u"Operation aborted"); }
