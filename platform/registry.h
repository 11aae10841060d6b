#pragma once

// The process-wide registries: which frame owns a native window, and the menu items. Both
// exist between Zeph::initialize and Zeph::deinitialize; before and after, the accessors
// return nullptr.

#include <cstdint>
#include <map>
#include <utility>

#include "native.h"

namespace Zeph {

namespace Frame {
class FrameBase;
}

using FrameRegistry = std::map<Native::WindowHandle, Frame::FrameBase*>;
using MenuItemRegistry = std::map<std::int32_t, std::pair<std::uintptr_t, std::uintptr_t>>;

FrameRegistry* frame_registry();
MenuItemRegistry* menu_item_registry();

// Creates the menu-item registry, then the frame registry, and opens the platform backend.
void initialize();
// Deletes the frame registry, then the menu-item registry, and closes the default backend.
// Every frame and the rendering context must be gone.
void deinitialize();

}  // namespace Zeph
