#include "render/opencl_platforms.h"

#include "math/precondition.h"
#include "render/opencl_errors.h"

#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>
#include <CL/cl_ext.h>

#include <vector>

#ifdef _WIN32
#include "platform/win32/windows_api.h"
#endif

using IkMath::check_precondition;

namespace Vantor {

namespace {

// Empty when no platform is available.
std::vector<cl_platform_id> platforms;

}  // namespace

void probe_opencl_platforms() {
    platforms.clear();
#ifdef _WIN32
    // OpenCL.dll comes with a graphics driver's OpenCL support and is missing where there is
    // none. The Windows build imports it delay-loaded, so first see that it loads (it then stays
    // loaded, as an imported library does): without it there are no platforms, rather than a
    // failed call.
    if (LoadLibraryW(L"OpenCL.dll") == nullptr) {
        return;
    }
#endif
    cl_uint count = 0;
    const cl_int result = clGetPlatformIDs(0, nullptr, &count);
    if (result == CL_PLATFORM_NOT_FOUND_KHR) {
        check_precondition(
            false,
            "\"clGetPlatformIDs(...)\" returned the undocumented error -1001.  This seems to be "
            "the way drivers indicate that loading the list of OpenCL implementations failed.  "
            "With no better information to go off of, Vantor is proceeding according to the "
            "assumption that no OpenCL implementations are available.  See this file for more "
            "information.");
        return;
    }
    check_precondition(result == CL_SUCCESS,
                       "Could not get how many OpenCL platforms there are (%s)!",
                       opencl_error_name(result).c_str());
    // After any other failure the count is undefined: the library goes on without platforms.
    if (result == CL_SUCCESS && count > 0) {
        platforms.resize(count);
        clGetPlatformIDs(count, platforms.data(), nullptr);
    }
}

void release_opencl_platforms() {
    platforms = {};
}

std::uint32_t opencl_platform_count() {
    return static_cast<std::uint32_t>(platforms.size());
}

}  // namespace Vantor
