#pragma once

// The demo's mouse and key controls, as the help text and the panel list them.

#include <vector>

struct Control {
    const char* input;
    const char* effect;
};

const std::vector<Control>& demo_controls();
