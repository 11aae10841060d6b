#pragma once

#include <cstdint>

// The OpenCL platforms that the installable-client loader knows of, probed once at start-up
// and kept for the life of the library.

namespace Vantor {

// Asks the loader for its platforms and keeps their identifiers.
void probe_opencl_platforms();
// Releases the identifiers kept by the probe.
void release_opencl_platforms();
std::uint32_t opencl_platform_count();

}  // namespace Vantor
