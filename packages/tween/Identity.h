#pragma once

#include <string>
#include <string_view>

namespace tween {

// A name or a number that tweens are grouped under, for the operations by identity. An empty
// identity (none, or an empty name) matches nothing.
class Identity {
public:
    Identity() = default;
    Identity(int number) : kind_(Kind::Number), number_(number) {}
    Identity(std::string text) : kind_(text.empty() ? Kind::None : Kind::Text), text_(std::move(text)) {}
    Identity(std::string_view text) : Identity(std::string(text)) {}
    Identity(const char* text) : Identity(std::string(text == nullptr ? "" : text)) {}

    bool empty() const { return kind_ == Kind::None; }
    bool operator==(const Identity&) const = default;

private:
    enum class Kind { None, Number, Text };
    Kind kind_ = Kind::None;
    int number_ = 0;
    std::string text_;
};

} // namespace tween
