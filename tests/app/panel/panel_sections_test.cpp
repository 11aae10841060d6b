// What the panel's figures read: angles and the scales of its plots.

#include "app/panel/panel_sections.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelSectionsTest, AnglesReadWithinAHalfTurnEitherWay) {
    const struct {
        float degrees, shown;
    } cases[] = {
        {0, 0},      {40.5f, 40.5f}, {180, 180}, {-180, 180}, {190, -170},
        {-190, 170}, {359, -1},      {540, 180}, {-540, 180}, {720.5f, 0.5f},
    };
    for (const auto& angle : cases) {
        EXPECT_FLOAT_EQ(shown_degrees(angle.degrees), angle.shown) << angle.degrees;
    }
}

// The top is a round number at or just above the largest value, so the line of the largest
// value lies below the top and a settled arm's lies on the zero line.
TEST(PanelSectionsTest, PlotTopIsTheNextRoundNumberAndNeverBelowTheReachedDistance) {
    const struct {
        float largest, top;
    } cases[] = {
        {0, 0.001f},  {0.0004f, 0.001f}, {0.001f, 0.001f}, {0.0011f, 0.002f}, {0.3f, 0.5f},
        {0.5f, 0.5f}, {0.7f, 1},         {1, 1},           {1.2f, 2},         {3, 5},
        {16.7f, 20},  {60, 100},
    };
    for (const auto& plot : cases) {
        EXPECT_FLOAT_EQ(plot_top(plot.largest), plot.top) << plot.largest;
    }
}

// The sliders start at the solver's defaults, which their ranges must hold.
TEST(PanelSectionsTest, SliderRangesHoldTheSolverDefaults) {
    const Linkra::SolverSettings defaults;
    EXPECT_GE(defaults.damping, kDampingRange.least);
    EXPECT_LE(defaults.damping, kDampingRange.most);
    EXPECT_GE(defaults.truncation_tolerance, kTruncationToleranceRange.least);
    EXPECT_LE(defaults.truncation_tolerance, kTruncationToleranceRange.most);
}

}  // namespace
