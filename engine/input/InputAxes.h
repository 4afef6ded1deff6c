#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/input/KeyCode.h"

namespace engine {

// What a named axis reads in this frame.
struct AxisReading {
    // Smoothed over time for keys.
    float value = 0;
    float raw = 0;
    // As a button: one of its keys is held, or a value other than 0 is set over it.
    bool pressed = false;
    bool pressedBefore = false;
};

// The device's named axes and buttons: the default set, read from keys and the pointer, with values
// that tests and scripts set over them.
class InputAxes {
public:
    using KeyReader = std::function<bool(KeyCode)>;

    InputAxes();

    static bool IsDefined(std::string_view name);

    // Null for a name that is not defined.
    const AxisReading* Find(std::string_view name) const;
    // False for a name that is not defined.
    bool SetOverride(std::string_view name, float value);
    bool ClearOverride(std::string_view name);
    void Update(const KeyReader& held, Vector2 pointerDelta, Vector2 scrollDelta, float deltaTime);

    struct Definition;

private:
    struct Axis {
        const Definition* definition;
        float smoothed = 0;
        // Set by a test or a script over what the device reads.
        std::optional<float> setValue{};
        AxisReading reading{};
    };

    Axis* FindAxis(std::string_view name);
    static void UpdateFromKeys(Axis& axis, const KeyReader& held, float deltaTime);

    std::vector<Axis> axes_;
};

} // namespace engine
