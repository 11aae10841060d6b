#include "app/pictures/window_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

// Sets the process's time zone as TZ describes it (none: "", the system's).
void use_time_zone(const char* zone) {
#ifdef _WIN32
    _putenv_s("TZ", zone);
    _tzset();
#else
    if (*zone != '\0') {
        setenv("TZ", zone, 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
#endif
}

TEST(WindowPictureTest, FileNameCarriesTheLocalDateAndTimeToTheMillisecond) {
    use_time_zone("UTC");
    // 2026-12-16 14:05:09 UTC.
    const std::time_t time = 1797429909;
    EXPECT_EQ(picture_file_name(time, 7), "ik_demo-2026-12-16-140509-007.png");
    EXPECT_EQ(picture_file_name(time, 999), "ik_demo-2026-12-16-140509-999.png");
    // Five and a half hours east of Greenwich, written out so that no time zone file is needed.
    use_time_zone("IST-5:30");
    EXPECT_EQ(picture_file_name(time, 0), "ik_demo-2026-12-16-193509-000.png");
    use_time_zone("");
}

TEST(WindowPictureTest, AbsolutePathOfAFileStillToBeWrittenStartsAtTheWorkingFolder) {
    const std::filesystem::path folder = std::filesystem::current_path();
    EXPECT_EQ(absolute_path("ik_demo-new.png"), (folder / "ik_demo-new.png").string());
    EXPECT_EQ(absolute_path("no such folder/../new.png"), (folder / "new.png").string());
}

}  // namespace
