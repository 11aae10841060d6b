#pragma once

// Test fixture: the platform layer initialised over a fake backend.

#include <gtest/gtest.h>

#include "platform/fake/fake_backend.h"
#include "platform/registry.h"

class FakePlatformTest : public ::testing::Test {
  protected:
    FakePlatformTest() { Zeph::initialize(); }
    ~FakePlatformTest() override { Zeph::deinitialize(); }

    Zeph::Native::FakeBackend backend;
};
