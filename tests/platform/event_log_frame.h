/*
 * Records what a frame receives so tests can assert on it afterwards. Every event handler formats
 * its event's fields into a line and appends it through add. Typed characters go to a separate
 * list instead. Tests look for an exact line with logged or gather all lines sharing a prefix with
 * lines, and can also read both public lists directly.
 */
#pragma once

// A frame that writes each event it receives as one line of text ("key_down 27",
// "key_down 83 repeat", "move 10 5 10 5"), for tests that drive it through a real window
// system.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/frame_base.h"

class EventLogFrame : public Zeph::Frame::FrameBase {
  public:
    // Builds the frame with a border, title bar and resizing, and all three buttons.
    EventLogFrame()
        : FrameBase(nullptr,
                    Zeph::Flags::STYLE_BORDER | Zeph::Flags::STYLE_TITLEBAR |
                        Zeph::Flags::STYLE_RESIZABLE,
                    Zeph::Flags::BUTTON_MINIMIZE | Zeph::Flags::BUTTON_MAXIMIZE |
                        Zeph::Flags::BUTTON_CLOSE) {}

    // One line per event, in the order the events arrived.
    std::vector<std::string> log;
    // The UTF-16 units of the characters typed.
    std::vector<int> characters;

    bool logged(const std::string& line) const {
        // The match is on the whole line, so "key_down 27" does not match "key_down 27 repeat".
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // The lines that start with prefix.
    std::vector<std::string> lines(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : log) {
            // Compares the first prefix.size() characters with prefix; a line shorter than the
            // prefix compares unequal and is skipped.
            if (line.compare(0, prefix.size(), prefix) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }

    void on_frame_resize(const Zeph::Input::Events::EventFrameResize& e) override {
        add("resize " + std::to_string(e.width) + " " + std::to_string(e.height));
    }
    void on_frame_move(const Zeph::Input::Events::EventFrameMove& e) override {
        add("frame_move " + std::to_string(e.x) + " " + std::to_string(e.y));
    }
    void on_frame_maximize(const Zeph::Input::Events::EventFrameMaximize&) override {
        add("maximize");
    }
    void on_frame_minimize(const Zeph::Input::Events::EventFrameMinimize&) override {
        add("minimize");
    }
    void on_frame_close(const Zeph::Input::Events::EventFrameClose&) override { add("close"); }
    void on_mouse_move(const Zeph::Input::Events::EventMouseMove& e) override {
        // Position comes first, then the delta.
        add("move " + std::to_string(e.x) + " " + std::to_string(e.y) + " " + std::to_string(e.dx) +
            " " + std::to_string(e.dy));
    }
    void on_mouse_scroll(const Zeph::Input::Events::EventMouseScroll& e) override {
        add("scroll " + std::to_string(e.horizontal) + " " + std::to_string(e.vertical));
    }
    void on_mouse_left_down(const Zeph::Input::Events::EventMouseButtonLeftDown&) override {
        add("left_down");
    }
    void on_mouse_left_up(const Zeph::Input::Events::EventMouseButtonLeftUp&) override {
        add("left_up");
    }
    void on_mouse_middle_down(const Zeph::Input::Events::EventMouseButtonMiddleDown&) override {
        add("middle_down");
    }
    void on_mouse_middle_up(const Zeph::Input::Events::EventMouseButtonMiddleUp&) override {
        add("middle_up");
    }
    void on_mouse_right_down(const Zeph::Input::Events::EventMouseButtonRightDown&) override {
        add("right_down");
    }
    void on_mouse_right_up(const Zeph::Input::Events::EventMouseButtonRightUp&) override {
        add("right_up");
    }
    void on_key_down(const Zeph::Input::Events::EventKeyDown& e) override {
        // A repeated key shows as the same line with " repeat" appended.
        add("key_down " + std::to_string(e.key) + (e.repeat ? " repeat" : ""));
    }
    void on_key_up(const Zeph::Input::Events::EventKeyUp& e) override {
        add("key_up " + std::to_string(e.key));
    }
    // Kept apart from the log, whose lines tests compare whole.
    void on_character(const Zeph::Input::Events::EventCharacter& e) override {
        // Stored as int so tests can compare against plain integer lists.
        characters.push_back(static_cast<int>(e.unit));
    }

  private:
    // The only place the handlers write to log.
    void add(const std::string& line) { log.push_back(line); }
};
