#pragma once

// The input events a frame receives. An event's dispatch calls the frame's handler for every
// class on its inheritance path, from the root class down to its own.

#include <cstdint>

namespace Zeph::Frame {
class FrameBase;
}

namespace Zeph::Input::Events {

class EventBase {
  public:
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;
    virtual ~EventBase() = default;
    virtual void dispatch(Frame::FrameBase& frame) const;

    const std::int32_t type;

  protected:
    explicit EventBase(std::int32_t type) : type(type) {}
};

class EventKeyBase : public EventBase {
  public:
    void dispatch(Frame::FrameBase& frame) const override;

    // The virtual-key code.
    const std::int32_t key;

  protected:
    EventKeyBase(std::int32_t type, std::int32_t key) : EventBase(type), key(key) {}
};

class EventKeyDown : public EventKeyBase {
  public:
    explicit EventKeyDown(std::int32_t key, bool repeat = false)
        : EventKeyBase(1, key), repeat(repeat) {}
    void dispatch(Frame::FrameBase& frame) const override;

    // True for the auto-repeat of a held key: the key was already down before this event.
    const bool repeat;
};

class EventKeyUp : public EventKeyBase {
  public:
    explicit EventKeyUp(std::int32_t key) : EventKeyBase(2, key) {}
    void dispatch(Frame::FrameBase& frame) const override;
};

// Text typed with the keyboard, one UTF-16 unit per event (a character beyond the basic plane
// comes as two), after the key-down that typed it.
class EventCharacter : public EventBase {
  public:
    explicit EventCharacter(char16_t unit) : EventBase(32768), unit(unit) {}
    void dispatch(Frame::FrameBase& frame) const override;

    const char16_t unit;
};

class EventMouseBase : public EventBase {
  public:
    void dispatch(Frame::FrameBase& frame) const override;

  protected:
    using EventBase::EventBase;
};

// Button events carry no position: handlers read it from the frame's input state.
class EventMouseButtonBase : public EventMouseBase {
  public:
    void dispatch(Frame::FrameBase& frame) const override;

  protected:
    using EventMouseBase::EventMouseBase;
};

class EventMouseButtonLeftBase : public EventMouseButtonBase {
  public:
    void dispatch(Frame::FrameBase& frame) const override;

  protected:
    using EventMouseButtonBase::EventMouseButtonBase;
};

class EventMouseButtonLeftDown : public EventMouseButtonLeftBase {
  public:
    EventMouseButtonLeftDown() : EventMouseButtonLeftBase(4) {}
    void dispatch(Frame::FrameBase& frame) const override;
};

class EventMouseButtonLeftUp : public EventMouseButtonLeftBase {
  public:
    EventMouseButtonLeftUp() : EventMouseButtonLeftBase(32) {}
    void dispatch(Frame::FrameBase& frame) const override;
};

class EventMouseButtonMiddleBase : public EventMouseButtonBase {
  public:
    void dispatch(Frame::FrameBase& frame) const override;

  protected:
    using EventMouseButtonBase::EventMouseButtonBase;
};

class EventMouseButtonMiddleDown : public EventMouseButtonMiddleBase {
  public:
    EventMouseButtonMiddleDown() : EventMouseButtonMiddleBase(8) {}
    void dispatch(Frame::FrameBase& frame) const override;
};

class EventMouseButtonMiddleUp : public EventMouseButtonMiddleBase {
  public:
    EventMouseButtonMiddleUp() : EventMouseButtonMiddleBase(64) {}
    void dispatch(Frame::FrameBase& frame) const override;
};

class EventMouseButtonRightBase : public EventMouseButtonBase {
  public:
    void dispatch(Frame::FrameBase& frame) const override;

  protected:
    using EventMouseButtonBase::EventMouseButtonBase;
};

class EventMouseButtonRightDown : public EventMouseButtonRightBase {
  public:
    EventMouseButtonRightDown() : EventMouseButtonRightBase(16) {}
    void dispatch(Frame::FrameBase& frame) const override;
};

class EventMouseButtonRightUp : public EventMouseButtonRightBase {
  public:
    EventMouseButtonRightUp() : EventMouseButtonRightBase(128) {}
    void dispatch(Frame::FrameBase& frame) const override;
};

class EventMouseScroll : public EventMouseBase {
  public:
    EventMouseScroll(std::int32_t horizontal, std::int32_t vertical)
        : EventMouseBase(256), horizontal(horizontal), vertical(vertical) {}
    void dispatch(Frame::FrameBase& frame) const override;

    const std::int32_t horizontal;
    const std::int32_t vertical;
};

class EventMouseMove : public EventMouseBase {
  public:
    EventMouseMove(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy)
        : EventMouseBase(512), x(x), y(y), dx(dx), dy(dy) {}
    void dispatch(Frame::FrameBase& frame) const override;

    // Client-area pixels.
    const std::int32_t x;
    const std::int32_t y;
    const std::int32_t dx;
    const std::int32_t dy;
};

class EventFrameMenuItem : public EventBase {
  public:
    EventFrameMenuItem(std::uintptr_t first, std::uintptr_t second)
        : EventBase(1024), first(first), second(second) {}
    void dispatch(Frame::FrameBase& frame) const override;

    // The pair the menu-item registry holds for the item.
    const std::uintptr_t first;
    const std::uintptr_t second;
};

class EventFrameBase : public EventBase {
  public:
    void dispatch(Frame::FrameBase& frame) const override;

  protected:
    using EventBase::EventBase;
};

class EventFrameClose : public EventFrameBase {
  public:
    EventFrameClose() : EventFrameBase(2048) {}
    void dispatch(Frame::FrameBase& frame) const override;
};

class EventFrameMinimize : public EventFrameBase {
  public:
    EventFrameMinimize() : EventFrameBase(4096) {}
    void dispatch(Frame::FrameBase& frame) const override;
};

class EventFrameMaximize : public EventFrameBase {
  public:
    EventFrameMaximize() : EventFrameBase(8192) {}
    void dispatch(Frame::FrameBase& frame) const override;
};

class EventFrameMove : public EventFrameBase {
  public:
    EventFrameMove(std::int32_t x, std::int32_t y) : EventFrameBase(16384), x(x), y(y) {}
    void dispatch(Frame::FrameBase& frame) const override;

    // The client area's top-left corner in screen pixels.
    const std::int32_t x;
    const std::int32_t y;
};

// Shares its type code with EventFrameMove.
class EventFrameResize : public EventFrameBase {
  public:
    EventFrameResize(std::int32_t width, std::int32_t height)
        : EventFrameBase(16384), width(width), height(height) {}
    void dispatch(Frame::FrameBase& frame) const override;

    // The client area's size.
    const std::int32_t width;
    const std::int32_t height;
};

}  // namespace Zeph::Input::Events
