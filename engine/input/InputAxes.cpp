/*
 * Turns held keys, pointer motion and wheel motion into readings for a fixed table of named axes
 * and buttons. Each object keeps one entry per table row, with its smoothed value, an optional
 * override and its latest reading. Update is the step for one frame: it saves the old pressed
 * flag, reads the source of the axis, then lays the override on top. An override set or cleared
 * between two updates shows in the reading only after the next Update.
 */
#include "engine/input/InputAxes.h"

#include <algorithm>
#include <array>

namespace engine {

// One row of the axis table. KeyAxis, ButtonAxis and MotionAxis fill it by position, so a field
// that is added or moved here must be matched in all three.
struct InputAxes::Definition {
    // Keys move the value over time; a button reads its keys at once; the pointer and the wheel read
    // the motion of the frame.
    enum class Source { Keys, Button, PointerX, PointerY, ScrollWheel };

    std::string_view name;
    Source source;
    // Each direction has room for two keys; kNoKey fills an unused place.
    std::array<KeyCode, 2> negative;
    std::array<KeyCode, 2> positive;
    // Units per second towards 0 when no key is held, and towards the held direction.
    float gravity = 0;
    float sensitivity = 0;
    // Turning to the other direction starts from 0 at once.
    bool snap = false;
};

namespace {

using Definition = InputAxes::Definition;
using Source = Definition::Source;
constexpr KeyCode kNoKey = KeyCode::None;
constexpr float kKeySpeed = 3;
// Pointer pixels and wheel steps to axis units.
constexpr float kMotionSensitivity = 0.1f;

// Gravity and sensitivity are both 3 units per second, so going from 0 to 1 takes a third of a
// second, and so does falling back.
constexpr Definition KeyAxis(std::string_view name, std::array<KeyCode, 2> negative, std::array<KeyCode, 2> positive) {
    return {name, Source::Keys, negative, positive, kKeySpeed, kKeySpeed, true};
}

// With no negative keys, raw is 0 or 1. The speeds stay 0 because a button is not smoothed.
constexpr Definition ButtonAxis(std::string_view name, KeyCode key, KeyCode alternative = kNoKey) {
    return {name, Source::Button, {kNoKey, kNoKey}, {key, alternative}};
}

// Here sensitivity is a plain factor and not a rate: a motion of 25 pixels reads 2.5, whatever the
// frame time, and nothing limits it to 1.
constexpr Definition MotionAxis(std::string_view name, Source source) {
    return {name, source, {kNoKey, kNoKey}, {kNoKey, kNoKey}, 0, kMotionSensitivity};
}

constexpr Definition kDefaultAxes[] = {
    KeyAxis("Horizontal", {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}),
    KeyAxis("Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}),
    // A second stick for the helicopter: up is negative, so I climbs.
    KeyAxis("LeftVertical", {KeyCode::I, kNoKey}, {KeyCode::K, kNoKey}),
    KeyAxis("LeftHorizontal", {KeyCode::J, kNoKey}, {KeyCode::L, kNoKey}),
    ButtonAxis("Fire1", KeyCode::LeftControl, KeyCode::Mouse0),
    ButtonAxis("Fire2", KeyCode::Mouse1),
    ButtonAxis("Fire3", KeyCode::LeftShift, KeyCode::Mouse2),
    ButtonAxis("Jump", KeyCode::Space),
    MotionAxis("Mouse X", Source::PointerX),
    MotionAxis("Mouse Y", Source::PointerY),
    MotionAxis("Mouse ScrollWheel", Source::ScrollWheel),
    ButtonAxis("Submit", KeyCode::Return),
    ButtonAxis("Cancel", KeyCode::Escape),
};

// An empty place is skipped before the reader is asked, so a pair of kNoKey counts as not held.
bool AnyHeld(const std::array<KeyCode, 2>& keys, const InputAxes::KeyReader& held) {
    return std::any_of(keys.begin(), keys.end(), [&held](KeyCode key) { return key != kNoKey && held(key); });
}

// Stops at the target instead of passing it: from 0.9 towards 1 with a step of 0.3 the result is
// 1. The step must not be negative, or the value would move away.
float MoveTowards(float current, float target, float step) {
    if (current < target) {
        return std::min(current + step, target);
    }
    return std::max(current - step, target);
}

// Pointer and wheel axes follow the motion of this frame and have no button.
void ReadMotion(AxisReading& reading, float value) {
    reading.raw = value;
    reading.value = value;
    reading.pressed = false;
}

} // namespace

InputAxes::InputAxes() {
    for (const Definition& definition : kDefaultAxes) {
        // The table has static storage, so these pointers stay valid for the whole run, also in a
        // copy of the object.
        axes_.push_back(Axis{&definition});
    }
}

// Searches the table and not an object, so a name can be checked before there is a device, as the
// script reader does.
bool InputAxes::IsDefined(std::string_view name) {
    return std::any_of(std::begin(kDefaultAxes), std::end(kDefaultAxes),
                       [name](const Definition& definition) { return definition.name == name; });
}

// The result points into axes_, which grows only in the constructor. What it points to changes
// with each Update.
const AxisReading* InputAxes::Find(std::string_view name) const {
    auto found =
        std::find_if(axes_.begin(), axes_.end(), [name](const Axis& axis) { return axis.definition->name == name; });
    return found == axes_.end() ? nullptr : &found->reading;
}

InputAxes::Axis* InputAxes::FindAxis(std::string_view name) {
    auto found =
        std::find_if(axes_.begin(), axes_.end(), [name](const Axis& axis) { return axis.definition->name == name; });
    return found == axes_.end() ? nullptr : &*found;
}

bool InputAxes::SetOverride(std::string_view name, float value) {
    Axis* axis = FindAxis(name);
    if (axis == nullptr) {
        return false;
    }
    axis->setValue = value;
    return true;
}

bool InputAxes::ClearOverride(std::string_view name) {
    Axis* axis = FindAxis(name);
    if (axis == nullptr) {
        return false;
    }
    // Smoothing goes on underneath an override, so a key axis returns to where the keys have
    // brought it by now, not to its value from before the override.
    axis->setValue.reset();
    return true;
}

void InputAxes::UpdateFromKeys(Axis& axis, const KeyReader& held, float deltaTime) {
    const Definition& definition = *axis.definition;
    const bool negative = AnyHeld(definition.negative, held);
    const bool positive = AnyHeld(definition.positive, held);
    // Opposite keys held together cancel to 0: the value then falls back as if released, while
    // pressed stays true.
    const float raw = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    if (definition.source == Source::Button) {
        axis.smoothed = raw;
    } else if (raw == 0) {
        axis.smoothed = MoveTowards(axis.smoothed, 0, definition.gravity * deltaTime);
    } else {
        // A negative product means opposite signs. At 0.6 with raw -1 the value drops to 0 and,
        // with a step of 0.3, ends the same frame at -0.3.
        if (definition.snap && axis.smoothed * raw < 0) {
            axis.smoothed = 0;
        }
        axis.smoothed = MoveTowards(axis.smoothed, raw, definition.sensitivity * deltaTime);
    }
    axis.reading.raw = raw;
    axis.reading.value = axis.smoothed;
    axis.reading.pressed = negative || positive;
}

void InputAxes::Update(const KeyReader& held, Vector2 pointerDelta, Vector2 scrollDelta, float deltaTime) {
    for (Axis& axis : axes_) {
        AxisReading& reading = axis.reading;
        // Must come before the source is read, which overwrites pressed.
        reading.pressedBefore = reading.pressed;
        const Definition& definition = *axis.definition;
        switch (definition.source) {
        case Source::Keys:
        case Source::Button:
            UpdateFromKeys(axis, held, deltaTime);
            break;
        case Source::PointerX:
            ReadMotion(reading, pointerDelta.x * definition.sensitivity);
            break;
        case Source::PointerY:
            ReadMotion(reading, pointerDelta.y * definition.sensitivity);
            break;
        case Source::ScrollWheel:
            ReadMotion(reading, scrollDelta.y * definition.sensitivity);
            break;
        }
        // Comes last so that it wins over every source. It leaves smoothed alone, and an override
        // of 0 reads as not pressed even while a key is held.
        if (axis.setValue) {
            reading.raw = *axis.setValue;
            reading.value = *axis.setValue;
            reading.pressed = *axis.setValue != 0;
        }
    }
}

} // namespace engine
