#pragma once

namespace bench {

// How many times the program has allocated from the heap so far. Every benchmark program counts,
// so that a benchmark can show that a frame allocates nothing.
long AllocationCount();

} // namespace bench
