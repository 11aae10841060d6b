#pragma once

// Which frame-buffer configurations a plain window can draw with as an ordinary RGBA
// drawable; the pixel-format descriptions offer only those for windows.

namespace Zeph::Native::X11 {

// What a configuration's window visual and colour buffers are.
struct ConfigVisual {
    bool has_visual = false;
    int visual_class = 0;  // X visual class (TrueColor, DirectColor, ...)
    int depth = 0;         // the visual's depth
    bool srgb_capable = false;
    int sample_buffers = 0;
};

// A TrueColor visual of the screen's default depth (not a 32-bit visual with translucent
// alpha for a compositor), linear colour and one sample per pixel: what the pixel-format
// rule expects of the format it picks, whatever order the driver lists its configurations in.
bool usable_by_plain_window(const ConfigVisual& config, int default_depth);

}  // namespace Zeph::Native::X11
