#pragma once

// Failures of Win32 calls in the system's own words: the message text Windows keeps for an
// error code, reported through the precondition routine. Free of windows.h, so that it can be
// included before the seam.

#include <cstdint>
#include <string>

namespace Zeph::Native::Win32 {

// The system's text for an error code (FormatMessageW), in UTF-8 and without the line break it
// ends with; the code in hexadecimal when the system has no text for it, and a line saying so
// for no error at all.
std::string system_message(std::uint32_t code);

// Reports that call failed for the object named by what, with the system's text for the
// thread's last error: "SetPixelFormat failed for pixel format 0: The pixel format is
// invalid." Call it right after the failed call, before anything else can change the last
// error.
void report_failed_call(const char* call, const std::string& what);

}  // namespace Zeph::Native::Win32
