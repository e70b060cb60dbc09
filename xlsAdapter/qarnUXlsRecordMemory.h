#pragma once
// The memory of record objects. A sheet is read into hundreds of thousands of small records, so
// records are carved one after another from 2 MiB blocks, each one huge page where the system
// gives them (no header per record, sizes rounded to 8 bytes only); a block goes back to the
// system when the last record in it is freed. Records may be freed on any thread. Larger records,
// and every record in builds with the address sanitizer, come from the ordinary heap.
#include <cstddef>

void* AllocateRecordMemory(std::size_t Size);
// Size: the size given when the memory was allocated.
void FreeRecordMemory(void* P, std::size_t Size) noexcept;
// The blocks held now, for tests.
std::size_t RecordMemoryBlocks() noexcept;
