/*
 * Reads a JSON text into a list of checked input events. ReadInputScript parses the text and hands
 * each entry of "events" to ReadEvent, which finds out when the event is due, which single action
 * it names, and then that action's fields. The small readers throw a FieldError at the first
 * problem; ReadEvent catches it, logs it and drops that event alone. Playing the events is left to
 * the caller.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

#include "engine/input/InputAxes.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;
using Action = ScriptEvent::Action;

// Ties a field name in the script to its action; the presence of that field decides what the event
// does.
struct ActionField {
    std::string_view name;
    Action action;
    // The other fields this kind of event reads, besides "at" or "frame"; unused places are empty.
    std::array<std::string_view, 2> extra;
};

// A new row also needs a case in ReadAction and its name in the message of FindAction.
constexpr ActionField kActions[] = {
    {"key", Action::Key, {"hold", ""}},
    {"tap", Action::Tap, {"", ""}},
    {"drag", Action::Drag, {"", ""}},
    {"axis", Action::Axis, {"value", "hold"}},
    {"acceleration", Action::Acceleration, {"", ""}},
    {"pause", Action::Pause, {"", ""}},
    {"focus", Action::Focus, {"", ""}},
    {"mouse", Action::Mouse, {"", ""}},
    {"scroll", Action::Scroll, {"", ""}},
};

// What is wrong with one field of an event; the event is then left out.
struct FieldError {
    // Empty when the problem concerns the event as a whole; the message then names no field.
    std::string field;
    std::string problem;
};

// `label` names the field in a message when it lies inside another one.
const Json& Field(const Json& object, std::string_view name, std::string_view label = {}) {
    // The result refers into the parsed document and is valid only as long as that lives.
    auto found = object.find(name);
    if (found == object.end()) {
        throw FieldError{std::string(label.empty() ? name : label), "is missing"};
    }
    return *found;
}

double Number(const Json& value, std::string_view field) {
    if (!value.is_number()) {
        throw FieldError{std::string(field), "must be a number"};
    }
    return value.get<double>();
}

// Positions, values and accelerations are single precision on the device.
float Float(const Json& value, std::string_view field) {
    const double number = Number(value, field);
    // Tested before the cast, since converting a double beyond the range of float is undefined:
    // 1e39 is a valid double but is refused here.
    if (std::abs(number) > std::numeric_limits<float>::max()) {
        throw FieldError{std::string(field), "is out of range"};
    }
    return static_cast<float>(number);
}

// Shared by due times, holds and durations; 0 is allowed.
double Seconds(const Json& value, std::string_view field) {
    const double seconds = Number(value, field);
    if (seconds < 0) {
        throw FieldError{std::string(field), "must not be negative"};
    }
    return seconds;
}

// The length must match exactly, so [1, 2, 3] is refused where Size is 2. A bad element is
// reported under the name of the whole list, without its position.
template <int Size> glm::vec<Size, float> Numbers(const Json& value, std::string_view field) {
    if (!value.is_array() || value.size() != Size) {
        throw FieldError{std::string(field), fmt::format("must be a list of {} numbers", Size)};
    }
    glm::vec<Size, float> numbers;
    for (int i = 0; i < Size; ++i) {
        numbers[i] = Float(value[static_cast<std::size_t>(i)], field);
    }
    return numbers;
}

bool Flag(const Json& value, std::string_view field) {
    if (!value.is_boolean()) {
        throw FieldError{std::string(field), "must be true or false"};
    }
    return value.get<bool>();
}

KeyCode Key(const Json& value) {
    if (!value.is_string()) {
        throw FieldError{"key", "must be the name of a key"};
    }
    const auto name = value.get<std::string>();
    const std::optional<KeyCode> key = EnumParse<KeyCode>(name);
    // None is refused even when it parses, because the event would then press nothing.
    if (!key || *key == KeyCode::None) {
        throw FieldError{"key", fmt::format("\"{}\" is no key name", name)};
    }
    return *key;
}

void ReadDue(const Json& object, ScriptEvent& event) {
    const bool hasAt = object.contains("at");
    const bool hasFrame = object.contains("frame");
    // Equal flags mean that both fields are given or neither is, and the message tells the two
    // cases apart.
    if (hasAt == hasFrame) {
        throw FieldError{"at", hasAt ? "is given together with \"frame\"; give one of them"
                                     : "is missing (seconds of real time, or \"frame\")"};
    }
    if (hasAt) {
        event.at = Seconds(Field(object, "at"), "at");
        return;
    }
    const Json& frame = Field(object, "frame");
    // The type is tested first, so the comparison sees only integers. A frame written as 3.0 is
    // refused, because the parser stores it as floating point.
    if (!frame.is_number_integer() || frame.get<std::int64_t>() < 0) {
        throw FieldError{"frame", "must be a frame number, not negative"};
    }
    event.frame = frame.get<std::int64_t>();
}

// Goes on after a match to catch a second action. The order of the table decides which one is
// blamed: with "tap" and "key" in one event, "key" is found first and the error names "tap". The
// result refers to the static table, so it outlives the event.
const ActionField& FindAction(const Json& object) {
    const ActionField* found = nullptr;
    for (const ActionField& action : kActions) {
        if (!object.contains(action.name)) {
            continue;
        }
        if (found != nullptr) {
            const std::string problem =
                fmt::format("is given together with \"{}\"; an event does one thing", found->name);
            throw FieldError{std::string(action.name), problem};
        }
        found = &action;
    }
    if (found == nullptr) {
        throw FieldError{"", "does nothing: it needs one of the fields key, tap, drag, axis, acceleration, pause, "
                             "focus, mouse or scroll"};
    }
    return *found;
}

void ReadHold(const Json& object, ScriptEvent& event) {
    // Optional: without it hold keeps its default of 0, which is one frame.
    if (object.contains("hold")) {
        event.hold = Seconds(Field(object, "hold"), "hold");
    }
}

void ReadDrag(const Json& drag, ScriptEvent& event) {
    if (!drag.is_object()) {
        throw FieldError{"drag", "must be an object with \"from\", \"to\" and \"duration\""};
    }
    // The longer label makes an error point to the place inside the drag object, such as
    // "drag.from".
    event.from = Numbers<2>(Field(drag, "from", "drag.from"), "drag.from");
    event.to = Numbers<2>(Field(drag, "to", "drag.to"), "drag.to");
    event.duration = Seconds(Field(drag, "duration", "drag.duration"), "drag.duration");
}

// Expects the row that FindAction chose for this object, so the main field is present. Members the
// action does not use keep their defaults, and from serves four actions: tap, drag, mouse and
// scroll.
void ReadAction(const Json& object, const ActionField& action, ScriptEvent& event) {
    event.action = action.action;
    const Json& value = Field(object, action.name);
    switch (action.action) {
    case Action::Key:
        event.key = Key(value);
        ReadHold(object, event);
        return;
    case Action::Tap:
        event.from = Numbers<2>(value, "tap");
        return;
    case Action::Drag:
        ReadDrag(value, event);
        return;
    case Action::Axis:
        if (!value.is_string()) {
            throw FieldError{"axis", "must be the name of an axis"};
        }
        event.axis = value.get<std::string>();
        // Checked while reading, because the device drops a change to an unknown axis without a
        // message; here the error can still name the event.
        if (!InputAxes::IsDefined(event.axis)) {
            throw FieldError{"axis", fmt::format("\"{}\" is no defined axis", event.axis)};
        }
        // Required, unlike hold: an axis event without a value is left out.
        event.value = Float(Field(object, "value"), "value");
        ReadHold(object, event);
        return;
    case Action::Acceleration:
        event.acceleration = Numbers<3>(value, "acceleration");
        return;
    case Action::Pause:
    case Action::Focus:
        event.state = Flag(value, action.name);
        return;
    case Action::Mouse:
    case Action::Scroll:
        event.from = Numbers<2>(value, action.name);
        return;
    }
}

// A field that is not used costs only a warning, and the event is still kept.
void WarnUnusedFields(const Json& object, const ActionField& action, int index, std::string_view source) {
    for (const auto& [name, value] : object.items()) {
        // Unused places in extra are empty strings, so a field whose name is empty must be kept
        // from matching them.
        const bool used =
            name == "at" || name == "frame" || name == action.name ||
            (!name.empty() && std::find(action.extra.begin(), action.extra.end(), name) != action.extra.end());
        if (!used) {
            Debug::LogWarning(fmt::format("{}: event {}, field \"{}\" is not used by a \"{}\" event; ignored", source,
                                          index, name, action.name));
        }
    }
}

// Gives null for an event with a problem, so the caller's loop can go on with the next one. Only
// the first problem of an event is reported.
std::optional<ScriptEvent> ReadEvent(const Json& object, int index, std::string_view source) {
    try {
        if (!object.is_object()) {
            throw FieldError{"", "is not an object"};
        }
        ScriptEvent event;
        event.index = index;
        ReadDue(object, event);
        const ActionField& action = FindAction(object);
        ReadAction(object, action, event);
        // Runs after all the readers have succeeded, so an event that is left out gets one error
        // and no warnings.
        WarnUnusedFields(object, action, index, source);
        return event;
    } catch (const FieldError& error) {
        // A full message reads like: demo: event 2, field "hold" must not be negative; the event
        // is skipped.
        const std::string field = error.field.empty() ? "" : fmt::format(", field \"{}\"", error.field);
        Debug::LogError(fmt::format("{}: event {}{} {}; the event is skipped", source, index, field, error.problem));
        return std::nullopt;
    }
}

} // namespace

std::optional<std::vector<ScriptEvent>> ReadInputScript(std::string_view text, std::string_view source) {
    std::string error;
    std::optional<Json> parsed = ParseJson<Json>(text, error);
    if (!parsed) {
        Debug::LogError(fmt::format("{}: not valid JSON ({}); nothing is played", source, error));
        return std::nullopt;
    }
    Json& script = *parsed;
    // The checks run from left to right for a reason: the [] operator throws on most values that
    // are not objects, and on an object it would add a missing "events".
    if (!script.is_object() || !script.contains("events") || !script["events"].is_array()) {
        Debug::LogError(fmt::format("{}: field \"events\" must be a list of events; nothing is played", source));
        return std::nullopt;
    }
    // An empty "events" list gives an empty vector, which is a valid script and differs from null.
    std::vector<ScriptEvent> events;
    int index = 0;
    for (const Json& object : script["events"]) {
        if (std::optional<ScriptEvent> event = ReadEvent(object, index, source)) {
            events.push_back(std::move(*event));
        }
        // Counts events that were left out too, so index matches the place in the text: if the
        // second of three fails, the others carry 0 and 2.
        ++index;
    }
    return events;
}

} // namespace engine
