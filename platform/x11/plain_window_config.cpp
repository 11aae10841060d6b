/*
 * Accepts a frame-buffer configuration for a plain window only when all five visual, depth, colour
 * and sampling tests pass.
 */
#include "platform/x11/plain_window_config.h"

#include <X11/X.h>

namespace Zeph::Native::X11 {

bool usable_by_plain_window(const ConfigVisual& config, int default_depth) {
    return config.has_visual && config.visual_class == TrueColor && config.depth == default_depth &&
           !config.srgb_capable && config.sample_buffers == 0;
}

}  // namespace Zeph::Native::X11
