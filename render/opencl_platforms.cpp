#include "render/opencl_platforms.h"

#include "math/precondition.h"
#include "render/opencl_errors.h"

#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>

#include <vector>

namespace Vantor {

namespace {

cl_uint platform_count = 0;
std::vector<cl_platform_id> platforms;

}  // namespace

void probe_opencl_platforms() {
    cl_uint count = 0;
    const cl_int result = clGetPlatformIDs(0, nullptr, &count);
    if (result == -1001) {
        check_precondition(
            false,
            "\"clGetPlatformIDs(...)\" returned the undocumented error -1001.  This seems to be "
            "the way drivers indicate that loading the list of OpenCL implementations failed.  "
            "With no better information to go off of, Vantor is proceeding according to the "
            "assumption that no OpenCL implementations are available.  See this file for more "
            "information.");
        platform_count = 0;
        return;
    }
    check_precondition(result == CL_SUCCESS,
                       "Could not get how many OpenCL platforms there are (%s)!",
                       opencl_error_name(result).c_str());
    // After any other failure the count is undefined: the library goes on without platforms.
    platform_count = result == CL_SUCCESS ? count : 0;
    if (platform_count > 0) {
        platforms.resize(platform_count);
        clGetPlatformIDs(platform_count, platforms.data(), nullptr);
    }
}

void release_opencl_platforms() {
    if (platform_count > 0) {
        platforms = {};
        platform_count = 0;
    }
}

std::uint32_t opencl_platform_count() {
    return platform_count;
}

}  // namespace Vantor
