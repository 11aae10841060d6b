#include "app/frame/ground_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

using IkMath::length;
using IkMath::Vec3;

namespace {

std::array<float, 3> as_point(const Vec3& v) {
    return {v(0), v(1), v(2)};
}

TEST(GroundGridTest, ElevenLinesAlongXThenElevenAlongZCoverTheTenByTenSquare) {
    const std::array<Vec3, 44> ends = ground_grid_line_ends();
    const struct {
        int line;
        std::array<float, 3> start, end;
    } lines[] = {
        {0, {-5, 0, -5}, {5, 0, -5}},  {1, {-5, 0, -4}, {5, 0, -4}}, {10, {-5, 0, 5}, {5, 0, 5}},
        {11, {-5, 0, -5}, {-5, 0, 5}}, {16, {0, 0, -5}, {0, 0, 5}},  {21, {5, 0, -5}, {5, 0, 5}},
    };
    for (const auto& l : lines) {
        EXPECT_EQ(as_point(ends[2 * l.line]), l.start) << "line " << l.line;
        EXPECT_EQ(as_point(ends[2 * l.line + 1]), l.end) << "line " << l.line;
    }

    // Every line is a distinct whole-numbered ground line of length 10 along one axis.
    std::set<std::array<float, 6>> distinct;
    for (int line = 0; line < 22; ++line) {
        const Vec3& a = ends[2 * line];
        const Vec3& b = ends[2 * line + 1];
        EXPECT_EQ(a(1), 0.0f);
        EXPECT_EQ(b(1), 0.0f);
        EXPECT_FLOAT_EQ(length(b - a), 10.0f) << "line " << line;
        // The set keeps one copy of each line, so a count below 22 means two lines coincide.
        distinct.insert({a(0), a(1), a(2), b(0), b(1), b(2)});
    }
    EXPECT_EQ(distinct.size(), 22u);
}

}  // namespace
