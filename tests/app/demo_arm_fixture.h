#pragma once

#include <gtest/gtest.h>

#include "app/scene/demo_arm.h"

// Builds the demo arm before each test and deletes it after, as the program's shutdown does.
class DemoArmFixture : public testing::Test {
  protected:
    void SetUp() override { build_demo_arm(); }
    void TearDown() override {
        delete demo_skeleton;
        demo_skeleton = nullptr;
        demo_effector = nullptr;
    }
};
