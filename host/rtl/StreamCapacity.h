#pragma once
// Room in a memory stream's block before it is written, for writers that know how much they
// will write.
#include <cstdint>

class TMemoryStream;

// Room for Capacity bytes, so that writing that much never regrows the block; the bytes and the
// position stay. A large block is backed by large pages where the system has them: it fills many
// times faster than one of small pages.
void ReserveStreamCapacity(TMemoryStream& Stream, int64_t Capacity);
