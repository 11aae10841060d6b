#pragma once

// windows.h as the Win32 backend, its tests and the OpenCL probe use it: wide (UTF-16) names
// throughout, as for IDC_ARROW, without the rarely used APIs and without the min and max macros.
// windows.h defines some of the seam's names (WM_SIZE, SW_SHOW, ...) as macros: include this after
// the project's other headers.

#ifndef UNICODE
#define UNICODE
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
