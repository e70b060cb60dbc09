#include "host/rtl/HeapMemory.h"

#include <malloc.h>

void GiveFreedHeapBack() { malloc_trim(0); }
