#pragma once
// The reading order of a control's text: bdRightToLeft also lays the control out from the right
// edge; the other two right-to-left modes only read right to left.
#include <cstdint>

enum TBiDiMode : uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
