#pragma once

// What a frame's handlers read about the mouse and keyboard: button and key states, the
// mouse position, and the motion and scroll amounts of the event being dispatched.

#include <cstdint>
#include <map>

namespace Zeph::Input {

class InputState {
  public:
    // True when the last transition seen for key was a press; never adds an entry.
    bool is_key_down(std::uint32_t key) const;

    bool left_down = false;
    bool middle_down = false;
    bool right_down = false;
    std::int32_t previous_x = -1;
    std::int32_t previous_y = -1;
    // Client-area pixels, origin top-left, y downward.
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Nonzero only while a mouse-move event is dispatched.
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    // Nonzero only while a scroll event is dispatched.
    std::int32_t scroll_x = 0;
    std::int32_t scroll_y = 0;
    // Virtual-key code to its last transition (true after key down).
    std::map<std::uint32_t, bool> keys;
};

}  // namespace Zeph::Input
