#pragma once
// Counts the heap allocations made while counting is on (the bench's operator new counts them).
#include <cstdint>

namespace bench {

void countAllocations(bool on);
std::uint64_t allocationsCounted();

}  // namespace bench
