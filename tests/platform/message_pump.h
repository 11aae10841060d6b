#pragma once

// Message handling with a deadline, for tests that wait on the real window system.

#include <chrono>
#include <functional>
#include <thread>

#include "platform/window_procedure.h"

// Handles the platform's messages until done() holds or the time is up; returns done().
inline bool pump_until(const std::function<bool()>& done,
                       std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (true) {
        Zeph::Input::process_messages();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Handles the platform's messages for the given time.
inline void pump_for(std::chrono::milliseconds time) {
    pump_until([] { return false; }, time);
}
