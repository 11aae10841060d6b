/*
 * Two unrelated flag types share one integer base, and each defines | and & only with its own
 * type, so an expression mixing a Button with a Style does not compile. The explicit constructors
 * keep a bare integer from becoming a flag by accident.
 */
#pragma once

// Typed flags that select a frame's decorations: title-bar buttons and window styles. A
// Button never combines with a Style.

#include <cstdint>

namespace Zeph::Flags {

class _InternalFlagBase {
  public:
    explicit _InternalFlagBase(std::int32_t value) : value(value) {}
    virtual ~_InternalFlagBase() = default;

    std::int32_t value;
};

class Button : public _InternalFlagBase {
  public:
    explicit Button(std::int32_t value) : _InternalFlagBase(value) {}
    Button operator|(const Button& other) const { return Button(value | other.value); }
    Button operator&(const Button& other) const { return Button(value & other.value); }
    // Lets a masked test such as if (buttons & BUTTON_CLOSE) act as a condition; being explicit,
    // it does not let a flag turn into an integer elsewhere.
    explicit operator bool() const { return value != 0; }
};

class Style : public _InternalFlagBase {
  public:
    explicit Style(std::int32_t value) : _InternalFlagBase(value) {}
    Style operator|(const Style& other) const { return Style(value | other.value); }
    Style operator&(const Style& other) const { return Style(value & other.value); }
    explicit operator bool() const { return value != 0; }
};

extern const Button BUTTON_NONE;
extern const Button BUTTON_MINIMIZE;
extern const Button BUTTON_MAXIMIZE;
extern const Button BUTTON_CLOSE;

extern const Style STYLE_NONE;
extern const Style STYLE_BORDER;
extern const Style STYLE_TOOL;
extern const Style STYLE_RESIZABLE;
extern const Style STYLE_TITLEBAR;

}  // namespace Zeph::Flags
