/*
 * Implements each event's dispatch as a chain in which every override calls its direct base's
 * dispatch before its own frame handler. One event therefore reaches several handlers of the
 * frame, the general ones before the specific ones. Every override must keep that base call, or
 * all handlers above it in the chain are skipped for that event.
 */
#include "platform/events.h"

#include "platform/frame_base.h"

namespace Zeph::Input::Events {

// Each class first lets its base deliver (most general handler first), then calls its own slot.

void EventBase::dispatch(Frame::FrameBase& frame) const {
    // This is the root of every chain, so on_event runs first for every event type.
    frame.on_event(*this);
}

void EventKeyBase::dispatch(Frame::FrameBase& frame) const {
    // Key-down and key-up both reach on_key_event here, so a handler there sees both.
    EventBase::dispatch(frame);
    frame.on_key_event(*this);
}

void EventKeyDown::dispatch(Frame::FrameBase& frame) const {
    // A repeated key-down calls the same three handlers as the first press: on_event,
    // on_key_event, then on_key_down.
    EventKeyBase::dispatch(frame);
    frame.on_key_down(*this);
}

void EventKeyUp::dispatch(Frame::FrameBase& frame) const {
    EventKeyBase::dispatch(frame);
    frame.on_key_up(*this);
}

void EventCharacter::dispatch(Frame::FrameBase& frame) const {
    // A character event skips the key handlers, so only on_event and on_character run.
    EventBase::dispatch(frame);
    frame.on_character(*this);
}

void EventMouseBase::dispatch(Frame::FrameBase& frame) const {
    EventBase::dispatch(frame);
    frame.on_mouse_event(*this);
}

void EventMouseButtonBase::dispatch(Frame::FrameBase& frame) const {
    EventMouseBase::dispatch(frame);
    frame.on_mouse_button(*this);
}

void EventMouseButtonLeftBase::dispatch(Frame::FrameBase& frame) const {
    EventMouseButtonBase::dispatch(frame);
    frame.on_mouse_left(*this);
}

void EventMouseButtonLeftDown::dispatch(Frame::FrameBase& frame) const {
    // A left press runs five handlers in order: on_event, on_mouse_event, on_mouse_button,
    // on_mouse_left, then on_mouse_left_down.
    EventMouseButtonLeftBase::dispatch(frame);
    frame.on_mouse_left_down(*this);
}

void EventMouseButtonLeftUp::dispatch(Frame::FrameBase& frame) const {
    EventMouseButtonLeftBase::dispatch(frame);
    frame.on_mouse_left_up(*this);
}

void EventMouseButtonMiddleBase::dispatch(Frame::FrameBase& frame) const {
    EventMouseButtonBase::dispatch(frame);
    frame.on_mouse_middle(*this);
}

void EventMouseButtonMiddleDown::dispatch(Frame::FrameBase& frame) const {
    EventMouseButtonMiddleBase::dispatch(frame);
    frame.on_mouse_middle_down(*this);
}

void EventMouseButtonMiddleUp::dispatch(Frame::FrameBase& frame) const {
    EventMouseButtonMiddleBase::dispatch(frame);
    frame.on_mouse_middle_up(*this);
}

void EventMouseButtonRightBase::dispatch(Frame::FrameBase& frame) const {
    EventMouseButtonBase::dispatch(frame);
    frame.on_mouse_right(*this);
}

void EventMouseButtonRightDown::dispatch(Frame::FrameBase& frame) const {
    EventMouseButtonRightBase::dispatch(frame);
    frame.on_mouse_right_down(*this);
}

void EventMouseButtonRightUp::dispatch(Frame::FrameBase& frame) const {
    EventMouseButtonRightBase::dispatch(frame);
    frame.on_mouse_right_up(*this);
}

void EventMouseScroll::dispatch(Frame::FrameBase& frame) const {
    // Scroll and move skip on_mouse_button, which only the button events reach.
    EventMouseBase::dispatch(frame);
    frame.on_mouse_scroll(*this);
}

void EventMouseMove::dispatch(Frame::FrameBase& frame) const {
    EventMouseBase::dispatch(frame);
    frame.on_mouse_move(*this);
}

void EventFrameMenuItem::dispatch(Frame::FrameBase& frame) const {
    // Menu items go straight from on_event to on_frame_menu_item, not through on_frame_event.
    EventBase::dispatch(frame);
    frame.on_frame_menu_item(*this);
}

void EventFrameBase::dispatch(Frame::FrameBase& frame) const {
    EventBase::dispatch(frame);
    frame.on_frame_event(*this);
}

void EventFrameClose::dispatch(Frame::FrameBase& frame) const {
    EventFrameBase::dispatch(frame);
    frame.on_frame_close(*this);
}

void EventFrameMinimize::dispatch(Frame::FrameBase& frame) const {
    EventFrameBase::dispatch(frame);
    frame.on_frame_minimize(*this);
}

void EventFrameMaximize::dispatch(Frame::FrameBase& frame) const {
    EventFrameBase::dispatch(frame);
    frame.on_frame_maximize(*this);
}

void EventFrameMove::dispatch(Frame::FrameBase& frame) const {
    EventFrameBase::dispatch(frame);
    frame.on_frame_move(*this);
}

void EventFrameResize::dispatch(Frame::FrameBase& frame) const {
    // A resize runs on_event, on_frame_event, then on_frame_resize. Its type code equals a move's,
    // so only the dispatch chain tells the two apart.
    EventFrameBase::dispatch(frame);
    frame.on_frame_resize(*this);
}

}  // namespace Zeph::Input::Events
