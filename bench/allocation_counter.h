// Counts the process's operator new calls, so that a benchmark can report allocations per evaluation.
#pragma once
#include <cstdint>

namespace benchalloc {

std::uint64_t Allocations();  // operator new calls so far, in any thread or library

}  // namespace benchalloc
