#include "platform/registry.h"

namespace Zeph {

namespace {

FrameRegistry* frames = nullptr;
MenuItemRegistry* menu_items = nullptr;

}  // namespace

FrameRegistry* frame_registry() {
    return frames;
}

MenuItemRegistry* menu_item_registry() {
    return menu_items;
}

void initialize() {
    menu_items = new MenuItemRegistry();
    frames = new FrameRegistry();
    // Opened here so that a missing display ends the program before anything else is made.
    Native::backend();
}

void deinitialize() {
    delete frames;
    frames = nullptr;
    delete menu_items;
    menu_items = nullptr;
    Native::release_default_backend();
}

}  // namespace Zeph
