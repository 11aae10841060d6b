#pragma once

// The names of OpenCL error codes, for diagnostics.

#include <cstdint>
#include <string>

namespace Vantor {

// "<code>:<OpenCL 1.1 name>", e.g. "-30:CL_INVALID_VALUE"; "<code>:Unknown" for a code
// without a name.
std::string opencl_error_name(std::int32_t code);

}  // namespace Vantor
