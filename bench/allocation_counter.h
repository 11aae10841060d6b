#pragma once

// Counts every heap allocation of the benchmark program through its replaced operator new.

#include <cstddef>

std::size_t allocation_count();
