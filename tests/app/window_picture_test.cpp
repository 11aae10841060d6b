#include "app/window_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

TEST(WindowPictureTest, FileNameCarriesTheLocalDateAndTimeToTheMillisecond) {
    setenv("TZ", "UTC", 1);
    tzset();
    // 2026-12-16 14:05:09 UTC.
    const std::time_t time = 1797429909;
    EXPECT_EQ(picture_file_name(time, 7), "ik_demo-2026-12-16-140509-007.png");
    EXPECT_EQ(picture_file_name(time, 999), "ik_demo-2026-12-16-140509-999.png");
    // Five and a half hours east of Greenwich, written out so that no time zone file is needed.
    setenv("TZ", "IST-5:30", 1);
    tzset();
    EXPECT_EQ(picture_file_name(time, 0), "ik_demo-2026-12-16-193509-000.png");
    unsetenv("TZ");
    tzset();
}

}  // namespace
