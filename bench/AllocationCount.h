// How many times the program has called operator new so far: a benchmark reads it before and
// after its loop to show that a path allocates nothing. Link AllocationCount.cpp to count.
#pragma once

#include <cstddef>

std::size_t allocationCount();
// False when the counting operator new is not the one the program calls.
bool allocationsCounted();
