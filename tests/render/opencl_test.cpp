/*
 * Checks how OpenCL error codes are turned into text and how the platform probe behaves when the
 * loader finds no driver. The name test pins a table of codes, then sweeps -70 to 5, requiring
 * every text to begin with its code and a colon and counting the texts that carry a CL_ name. The
 * probe test points the loader at an empty vendor directory and probes. It expects no platforms
 * and exactly one recorded precondition message, then releases and expects the count to stay zero.
 */
#include "render/opencl_errors.h"
#include "render/opencl_platforms.h"

#include "tests/support/precondition_recorder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

TEST(OpenclErrorNameTest, NamesEveryOpenCl11CodeAndOnlyThose) {
    struct Case {
        int code;
        const char* name;
    };
    // Codes just outside each named range (-15, -29, -65) and far outside them (-1001, 1, INT_MIN)
    // fall back to Unknown, and INT_MIN is still printed as its full decimal value.
    const Case cases[] = {
        {0, "0:CL_SUCCESS"},
        {-1, "-1:CL_DEVICE_NOT_FOUND"},
        {-5, "-5:CL_OUT_OF_RESOURCES"},
        {-14, "-14:CL_EXEC_STATUS_ERROR_FOR_EVENTS_IN_WAIT_LIST"},
        {-15, "-15:Unknown"},
        {-29, "-29:Unknown"},
        {-30, "-30:CL_INVALID_VALUE"},
        {-45, "-45:CL_INVALID_PROGRAM_EXECUTABLE"},
        {-63, "-63:CL_INVALID_GLOBAL_WORK_SIZE"},
        {-64, "-64:CL_INVALID_PROPERTY"},
        {-65, "-65:Unknown"},
        {-1001, "-1001:Unknown"},
        {1, "1:Unknown"},
        {INT_MIN, "-2147483648:Unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vantor::opencl_error_name(c.code), c.name);
    }
    // The named codes are exactly 0 to -14 and -30 to -64.
    int named = 0;
    for (int code = -70; code <= 5; ++code) {
        const std::string name = Vantor::opencl_error_name(code);
        // rfind with a start position of 0 can only match at position 0, so this is a prefix test.
        EXPECT_EQ(name.rfind(std::to_string(code) + ":", 0), 0u) << name;
        named += name.find(":CL_") != std::string::npos;
    }
    // Codes 0 to -14 are 15 values and -30 to -64 are 35, so the sweep must see 50 CL_ names.
    EXPECT_EQ(named, 15 + 35);
}

// The loader finds no implementation in an empty vendor directory and answers -1001, as it
// does on a machine without any OpenCL driver. The vendor directory is the Linux loader's.
#ifndef _WIN32
TEST(OpenclProbeTest, LoaderWithoutImplementationsLeavesNoPlatforms) {
    char directory[] = "/tmp/no-opencl-vendors-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so directory then holds the path it created.
    ASSERT_NE(mkdtemp(directory), nullptr);
    // The last argument 1 overwrites any vendor directory already set in the environment.
    setenv("OCL_ICD_VENDORS", directory, 1);

    PreconditionRecorder recorder;
    Vantor::probe_opencl_platforms();
    EXPECT_EQ(Vantor::opencl_platform_count(), 0u);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0],
              "\"clGetPlatformIDs(...)\" returned the undocumented error -1001.  This seems to "
              "be the way drivers indicate that loading the list of OpenCL implementations "
              "failed.  With no better information to go off of, Vantor is proceeding according "
              "to the assumption that no OpenCL implementations are available.  See this file "
              "for more information.");
    Vantor::release_opencl_platforms();
    EXPECT_EQ(Vantor::opencl_platform_count(), 0u);
    rmdir(directory);
}
#endif

}  // namespace
