/*
 * A test frame that overrides each listed handler slot of FrameBase, plus draw. Each override
 * appends the slot's name to calls and, for events, the event's address to events. Tests read
 * calls to see which handlers a dispatch reached and in what order.
 */
#pragma once

// A frame whose every handler slot appends its name to a list, so that tests see which
// handlers ran and in which order.

#include <string>
#include <vector>

#include "platform/frame_base.h"

class RecordingFrame : public Zeph::Frame::FrameBase {
  public:
    // The defaults give a bordered, titled frame with a close button and no parent.
    explicit RecordingFrame(const Zeph::Flags::Style& style = Zeph::Flags::STYLE_BORDER |
                                                              Zeph::Flags::STYLE_TITLEBAR,
                            const Zeph::Flags::Button& buttons = Zeph::Flags::BUTTON_CLOSE,
                            FrameBase* parent = nullptr)
        : FrameBase(parent, style, buttons) {}

    std::vector<std::string> calls;

// Each generated override records the name before the address, so calls and events grow together
// for every event slot.
#define RECORD_SLOT(slot, event_class)                                  \
    void slot(const Zeph::Input::Events::event_class& event) override { \
        calls.push_back(#slot);                                         \
        seen(event);                                                    \
    }
    // Specific slots and their base slots, down to on_event, are all overridden, so the list shows
    // each level that a dispatch reaches.
    RECORD_SLOT(on_frame_resize, EventFrameResize)
    RECORD_SLOT(on_frame_move, EventFrameMove)
    RECORD_SLOT(on_frame_maximize, EventFrameMaximize)
    RECORD_SLOT(on_frame_minimize, EventFrameMinimize)
    RECORD_SLOT(on_frame_close, EventFrameClose)
    RECORD_SLOT(on_frame_menu_item, EventFrameMenuItem)
    RECORD_SLOT(on_frame_event, EventFrameBase)
    RECORD_SLOT(on_mouse_move, EventMouseMove)
    RECORD_SLOT(on_mouse_scroll, EventMouseScroll)
    RECORD_SLOT(on_mouse_right_up, EventMouseButtonRightUp)
    RECORD_SLOT(on_mouse_right_down, EventMouseButtonRightDown)
    RECORD_SLOT(on_mouse_right, EventMouseButtonRightBase)
    RECORD_SLOT(on_mouse_middle_up, EventMouseButtonMiddleUp)
    RECORD_SLOT(on_mouse_middle_down, EventMouseButtonMiddleDown)
    RECORD_SLOT(on_mouse_middle, EventMouseButtonMiddleBase)
    RECORD_SLOT(on_mouse_left_up, EventMouseButtonLeftUp)
    RECORD_SLOT(on_mouse_left_down, EventMouseButtonLeftDown)
    RECORD_SLOT(on_mouse_left, EventMouseButtonLeftBase)
    RECORD_SLOT(on_mouse_button, EventMouseButtonBase)
    RECORD_SLOT(on_mouse_event, EventMouseBase)
    RECORD_SLOT(on_key_up, EventKeyUp)
    RECORD_SLOT(on_key_down, EventKeyDown)
    RECORD_SLOT(on_key_event, EventKeyBase)
    RECORD_SLOT(on_character, EventCharacter)
    RECORD_SLOT(on_event, EventBase)
#undef RECORD_SLOT

    void draw() override {
        // draw adds a name without an event address, so after a redraw calls is longer than
        // events.
        calls.push_back("draw");
    }

    // The address of every event a handler received, in order; only compared, never read
    // after the dispatch.
    std::vector<const Zeph::Input::Events::EventBase*> events;

  private:
    void seen(const Zeph::Input::Events::EventBase& event) {
        events.push_back(&event);
    }
};
