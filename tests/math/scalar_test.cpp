/*
 * Checks the scalar helpers: the pi constants, clamp with normal, NaN and reversed bounds, the
 * angle conversions, and round_to_int. Clamp with reversed bounds reports a broken precondition
 * but still returns a value.
 */
#include "math/scalar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/precondition_recorder.h"

using IkMath::clamp;
using IkMath::degrees;
using IkMath::PI;
using IkMath::radians;
using IkMath::round_to_int;
using IkMath::TWO_PI;

namespace {

TEST(ScalarTest, Constants) {
    EXPECT_EQ(PI, 3.141592653589793);
    EXPECT_EQ(TWO_PI, 2 * PI);
}

TEST(ScalarTest, Clamp) {
    PreconditionRecorder recorder;
    EXPECT_EQ(clamp(5, 0, 1), 1);
    EXPECT_EQ(clamp(-5, 0, 1), 0);
    EXPECT_EQ(clamp(0.5f, 0, 1), 0.5f);
    // NaN is returned as NaN, not pulled to a bound, and it is not reported.
    EXPECT_TRUE(std::isnan(clamp(NAN, 0, 1)));
    EXPECT_TRUE(recorder.messages().empty());

    // Reversed bounds: reported, then lower for x below lower, otherwise upper for x above
    // upper; no x lies between them.
    EXPECT_EQ(clamp(-1, 1, 0), 1);
    EXPECT_EQ(clamp(0.5f, 1, 0), 1);
    // 1 equals the lower bound, so it is not below it; it is above upper 0 and gives 0.
    EXPECT_EQ(clamp(1, 1, 0), 0);
    EXPECT_EQ(clamp(2, 1, 0), 0);
    EXPECT_EQ(recorder.messages(),
              std::vector<std::string>(4, "Upper bound must not be lower than the lower bound!"));
}

TEST(ScalarTest, AngleConversionsUseFactorsRoundedToFloat) {
    // Each side uses the conversion factor computed in double and then rounded to float, so the
    // comparison can be exact.
    EXPECT_EQ(degrees(1), static_cast<float>(180.0 / PI));
    EXPECT_EQ(radians(180), 180 * static_cast<float>(PI / 180.0));
    EXPECT_FLOAT_EQ(radians(90), static_cast<float>(PI / 2));
}

TEST(ScalarTest, RoundToIntAddsAHalfAndTruncatesTowardZero) {
    const struct {
        float x;
        int expected;
    } cases[] = {{1.5f, 2},  {-0.5f, 0}, {-1.5f, -1}, {2.5f, 3}, {-2.5f, -2},
                 {0.49f, 0}, {-0.6f, 0}, {-1.6f, -1}, {7.0f, 7}};
    // Worked: -1.5 + 0.5 = -1; -2.5 + 0.5 = -2 truncates to -2; -0.6 + 0.5 = -0.1 truncates to 0;
    // -1.6 + 0.5 = -1.1 truncates to -1.
    for (const auto& c : cases) {
        EXPECT_EQ(round_to_int(c.x), c.expected) << c.x;
    }
}

}  // namespace
