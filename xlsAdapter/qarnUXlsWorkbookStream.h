#pragma once
// Finding the workbook stream of a file.
//
// A workbook is the stream "Workbook" of a compound file; older writers name it "Book", and some
// writers change the letter case. Names compare without regard to ASCII letter case, "Workbook"
// is preferred, and "Book" is taken when its first record is a BIFF8 BOF. A file that is not a
// compound file is refused as invalid, unless it is a bare record stream of an older BIFF version,
// which is refused as an older version.
#include "host/rtl/Streams.h"
#include "host/rtl/SysUtils.h"

class TOle2File;

// The name a stream of older writers carries.
inline constexpr const char16_t OlderWorkbookStreamName[] = u"Book";

// Selects the workbook stream of an opened compound file and returns its name as the file has it.
// No workbook stream: "The file "%s" is invalid" with the compound file's FileName; a stream whose
// first BOF is of another BIFF version: "Template file is saved with an invalid Excel version".
String SelectWorkbookStream(TOle2File& DataStream);

// Raises the refusal of a stream that is not a compound file: the older-version message when it
// starts with a BOF record of BIFF2 to BIFF5, else "The file "%s" is invalid" with FileName.
// Reads from the stream's current position.
[[noreturn]] void RefuseNonCompoundFile(TStream& Stream, const String& FileName);
