#pragma once

#include <string>

namespace virtualinput {

// A button that an on-screen control presses and releases, read by name through VirtualInput while it is
// registered there. Held is true from the press to the release. "Down" and "up" are true for the whole of the
// frame after the one in which the press or the release was made, so that every reader sees them once,
// wherever in its frame the control made the change.
class VirtualButton {
public:
    explicit VirtualButton(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // A press while held, or a release while not held, changes nothing.
    void Press();
    void Release();
    bool held() const { return held_; }
    bool down() const;
    bool up() const;
    // This very one is what VirtualInput holds under its name.
    bool registered() const;

private:
    std::string name_;
    bool held_ = false;
    int pressedFrame_ = -1;
    int releasedFrame_ = -1;
};

} // namespace virtualinput
