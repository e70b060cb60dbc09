#include "xlsAdapter/qarnUXlsProtect.h"

TEncryptionData::TEncryptionData(const String& aReadPassword, const TPasswordEvent&) : ReadPassword(aReadPassword) {}

int TEncryptionData::TotalSize() const { return Engine ? Engine->GetFilePassRecordLen() : 0; }
