#pragma once

#include <gtest/gtest.h>

#include <csignal>

// How a process that called abort() ends, for death tests: killed by SIGABRT on POSIX systems,
// with exit code 3 on Windows.
inline auto ended_by_abort() {
#ifdef _WIN32
    return testing::ExitedWithCode(3);
#else
    return testing::KilledBySignal(SIGABRT);
#endif
}
