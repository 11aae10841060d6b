/*
 * Tests of the degrees of freedom inside JointBase, each holding a solver value, a displayed value
 * and optional lower and upper limits. update eases the displayed value toward the solver value,
 * and only while the degree of freedom is enabled. constrain brings both values into range: angles
 * by whole turns and then by clamping, slides by clamping alone. Reversed limits are reported
 * through PreconditionRecorder rather than failing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kinematics/joint_base.h"
#include "tests/support/precondition_recorder.h"

namespace {

using Linkra::JointBase;

// The axis index is 0, 1 and 2 for X, Y and Z, and the loop checks the base fields on both an
// angle and a slide through DOFBase pointers.
TEST(DegreesOfFreedomTest, ConstructionLeavesEverythingOffAndZero) {
    const JointBase::DOFAngleY y;
    const JointBase::DOFSlide slide;
    EXPECT_EQ(y.axis, 1);
    EXPECT_EQ(JointBase::DOFAngleX().axis, 0);
    EXPECT_EQ(JointBase::DOFAngleZ().axis, 2);
    for (const JointBase::DOFBase* dof : {static_cast<const JointBase::DOFBase*>(&y),
                                          static_cast<const JointBase::DOFBase*>(&slide)}) {
        EXPECT_FALSE(dof->enabled);
        EXPECT_FALSE(dof->limited);
        EXPECT_EQ(dof->displayed, 0);
        EXPECT_EQ(dof->value, 0);
        EXPECT_EQ(dof->lower, 0);
        EXPECT_EQ(dof->upper, 0);
    }
}

TEST(DegreesOfFreedomTest, UpdateMovesDisplayedTowardValueOnlyWhenEnabled) {
    JointBase::DOFAngleX dof;
    dof.value = 10;
    // While disabled, update leaves displayed at 0. Once enabled, update(0.5) moves it half the
    // way, from 0 to 5 toward 10, and update(1.0) then lands on 10.
    dof.update(0.5f);
    EXPECT_EQ(dof.displayed, 0);
    dof.enabled = true;
    dof.update(0.5f);
    EXPECT_EQ(dof.displayed, 5);
    dof.update(1.0f);
    EXPECT_EQ(dof.displayed, 10);
}

TEST(DegreesOfFreedomTest, AngleConstrainWrapsThenClamps) {
    struct Case {
        float angle;
        bool limited;
        float expected;
    };
    // Unlimited angles wrap by whole turns and keep their sign, so 370 gives 10, -370 gives -10
    // and 720 gives 0, while ±359 are already within one turn. Limited angles clamp straight into
    // [-90, 90], so -100 gives -90 and 45 is left alone.
    const Case cases[] = {
        {370, false, 10},    {-370, false, -10}, {720, false, 0}, {359, false, 359},
        {-359, false, -359}, {350, true, 90},  // no wrap to -10 before clamping to [-90, 90]
        {-100, true, -90},   {45, true, 45},
    };
    for (const Case& c : cases) {
        JointBase::DOFAngleZ dof;
        dof.limited = c.limited;
        dof.lower = -90;
        dof.upper = 90;
        dof.value = c.angle;
        // Value and displayed start equal so that one expectation checks that constrain handles
        // each of them.
        dof.displayed = c.angle;
        dof.constrain();
        EXPECT_FLOAT_EQ(dof.value, c.expected) << c.angle;
        EXPECT_FLOAT_EQ(dof.displayed, c.expected) << c.angle;
    }
}

// Limits that reach beyond one turn either way, as a URDF joint's may: an angle within them
// stays as it is, one outside comes into them by whole turns, and one that no whole turn brings
// in stops at the limit nearer in angle.
TEST(DegreesOfFreedomTest, AngleLimitsBeyondATurnTakeTheAngleByWholeTurns) {
    struct Case {
        float lower, upper;
        float angle;
        float expected;
    };
    // 6.5 and 7.2 radians.
    const float lower = 372.42256f;
    const float upper = 412.52962f;
    // Worked cases: 20 + 360 = 380 and -340 + 720 = 380 fall inside [372.4, 412.5], and 1100 - 720
    // = 380. The angle 10 is 2.4 degrees short of the lower limit taken mod 360 (12.4), so it
    // stops at lower. The angle 60 is 7.5 degrees past the upper limit (52.5), so it stops at
    // upper. With [-90, 400], -100 + 360 = 260, and 390 stays where it is.
    const Case cases[] = {
        {lower, upper, 400, 400},    {lower, upper, 20, 380},       {lower, upper, -340, 380},
        {lower, upper, 1100, 380},   {lower, upper, 10, lower},     {lower, upper, 60, upper},
        {-upper, -lower, -20, -380}, {-upper, -lower, 300, -upper}, {-720, 720, 700, 700},
        {-720, 720, -1000, -640},    {-90, 400, -100, 260},         {-90, 400, 390, 390},
    };
    for (const Case& c : cases) {
        JointBase::DOFAngleX dof;
        dof.limited = true;
        dof.lower = c.lower;
        dof.upper = c.upper;
        dof.value = c.angle;
        dof.displayed = c.angle;
        dof.constrain();
        EXPECT_NEAR(dof.value, c.expected, 1e-3)
            << c.angle << " in [" << c.lower << ", " << c.upper << "]";
        // The displayed value follows the same correction exactly.
        EXPECT_EQ(dof.displayed, dof.value) << c.angle;
    }
}

// A slide's value is a length and never wraps: 370 stays unlimited. Once limited to [-1, 2], value
// 370 clamps to 2 and displayed -5 clamps to -1, each on its own.
TEST(DegreesOfFreedomTest, SlideConstrainClampsOnlyWhenLimited) {
    JointBase::DOFSlide slide;
    slide.value = 370;
    slide.displayed = -5;
    slide.constrain();
    EXPECT_EQ(slide.value, 370);  // no wrapping for a length
    slide.limited = true;
    slide.lower = -1;
    slide.upper = 2;
    slide.constrain();
    EXPECT_EQ(slide.value, 2);
    EXPECT_EQ(slide.displayed, -1);
}

// With lower 1 above upper 0, constrain reports the message twice, once for value and once for
// displayed, and it does so for both an angle and a slide.
TEST(DegreesOfFreedomTest, ReversedLimitsReportForBothValues) {
    const std::vector<std::string> expected(2,
                                            "Upper bound must not be lower than the lower bound!");
    JointBase::DOFAngleX angle;
    JointBase::DOFSlide slide;
    for (JointBase::DOFBase* dof :
         {static_cast<JointBase::DOFBase*>(&angle), static_cast<JointBase::DOFBase*>(&slide)}) {
        dof->limited = true;
        dof->lower = 1;
        dof->upper = 0;
        // A fresh recorder for each degree of freedom, so each one's two messages are counted on
        // their own.
        PreconditionRecorder recorder;
        dof->constrain();
        EXPECT_EQ(recorder.messages(), expected);
    }
}

}  // namespace
