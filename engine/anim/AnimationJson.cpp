/*
 * Reads typed values out of animation JSON and throws when one is malformed. The `where` text
 * grows as reading goes deeper, so a message can begin "Run.events[2].time: expected a number". A
 * missing optional member yields its fallback, while one that is present with the wrong type, null
 * included, is an error. Events builds on the other readers to make a checked, sorted list.
 */
#include "engine/anim/AnimationJson.h"

#include "engine/core/JsonText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::animation_json {

namespace {

// Marked noreturn because callers go on to use the value as though the check had held.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

std::string Member(const std::string& where, const char* key) {
    return where + "." + key;
}

} // namespace

Json Parse(std::string_view text) {
    std::string error;
    std::optional<Json> json = ParseJson<Json>(text, error);
    if (!json) {
        throw std::runtime_error("not JSON: " + error);
    }
    return std::move(*json);
}

// Hands back the node it was given, so a check can wrap an expression. The reference lives no
// longer than the parsed document.
const Json& Members(const Json& node, const std::string& where) {
    if (!node.is_object()) {
        Fail(where, "expected an object, got " + Excerpt(node));
    }
    return node;
}

const Json& List(const Json& object, const char* key, const std::string& where) {
    // Static, so that a reference to it stays valid after the return.
    static const Json empty = Json::array();
    auto found = object.find(key);
    if (found == object.end()) {
        return empty;
    }
    if (!found->is_array()) {
        Fail(Member(where, key), "expected a list, got " + Excerpt(*found));
    }
    return *found;
}

double Number(const Json& object, const char* key, double fallback, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    // Whole numbers pass as well: 2 is read as 2.0.
    if (!found->is_number() || !std::isfinite(found->get<double>())) {
        Fail(Member(where, key), "expected a number, got " + Excerpt(*found));
    }
    return found->get<double>();
}

bool Flag(const Json& object, const char* key, bool fallback, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    // Strict on purpose of type: 1 or "true" does not count as a flag.
    if (!found->is_boolean()) {
        Fail(Member(where, key), "expected true or false, got " + Excerpt(*found));
    }
    return found->get<bool>();
}

std::string OptionalText(const Json& object, const char* key, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) {
        return {};
    }
    if (!found->is_string()) {
        Fail(Member(where, key), "expected a string, got " + Excerpt(*found));
    }
    return found->get<std::string>();
}

std::string Text(const Json& object, const char* key, const std::string& where) {
    // A missing member comes back as empty text, so it gets the same error as one written as "".
    std::string text = OptionalText(object, key, where);
    if (text.empty()) {
        Fail(Member(where, key), "is missing or empty");
    }
    return text;
}

double Length(const Json& object, double fallback, const std::string& where) {
    double length = Number(object, "length", fallback, where);
    // The fallback is checked too, so a caller must pass one above 0.
    if (length <= 0) {
        Fail(Member(where, "length"), "must be above 0, got " + std::to_string(length));
    }
    return length;
}

std::vector<AnimationEvent> Events(const Json& owner, double length, const std::string& where) {
    std::vector<AnimationEvent> events;
    const Json& list = List(owner, "events", where);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + ".events[" + std::to_string(i) + "]";
        const Json& item = Members(list[i], at);
        // An event without a time sits at the start. The range includes both ends, so an event
        // exactly at the clip's length is accepted.
        double time = Number(item, "time", 0, at);
        if (time < 0 || time > length) {
            Fail(Member(at, "time"),
                 std::to_string(time) + " s is outside the clip of " + std::to_string(length) + " s");
        }
        events.push_back(
            AnimationEvent{static_cast<float>(time), Text(item, "function", at), OptionalText(item, "string", at)});
    }
    // A stable sort leaves events of the same time in the order of the file, which is the order in
    // which they are fired.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return events;
}

} // namespace engine::animation_json
