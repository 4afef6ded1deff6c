#pragma once

#include <memory>
#include <string_view>

#include "packages/virtualinput/VirtualAxis.h"
#include "packages/virtualinput/VirtualButton.h"

namespace virtualinput {

// The virtual axes and buttons by name ("Horizontal", "Vertical", "LeftHorizontal", "LeftVertical", "Jump"),
// which the on-screen controls set and the driving code reads. A registered axis or button is what its name
// reads; without one, the name reads the device's axis or button through engine::Input when the device
// defines that name, and otherwise 0 or false. Engine::Reset unregisters everything.
class VirtualInput {
public:
    static bool AxisExists(std::string_view name);
    static bool ButtonExists(std::string_view name);
    // The registered axis or button of that name, or null.
    static std::shared_ptr<VirtualAxis> FindAxis(std::string_view name);
    static std::shared_ptr<VirtualButton> FindButton(std::string_view name);
    // The registered one of that name, or a new one (at rest) registered now.
    static std::shared_ptr<VirtualAxis> FindOrRegisterAxis(std::string_view name);
    static std::shared_ptr<VirtualButton> FindOrRegisterButton(std::string_view name);
    // False, with an error, for nothing, a name that is empty or one that is taken.
    static bool RegisterAxis(const std::shared_ptr<VirtualAxis>& axis);
    static bool RegisterButton(const std::shared_ptr<VirtualButton>& button);
    // An axis or button that is not registered is left alone; its holder may keep it, but it is read no more.
    static void UnregisterAxis(std::string_view name);
    static void UnregisterButton(std::string_view name);

    // The registered axis; else a registered button of that name (1 while held, else 0); else the device.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Each registers the axis or button first when there is none of that name.
    static void SetAxis(std::string_view name, float value);
    static void SetAxisPositive(std::string_view name);
    static void SetAxisNegative(std::string_view name);
    static void SetAxisZero(std::string_view name);
    static void SetButtonDown(std::string_view name);
    static void SetButtonUp(std::string_view name);
};

} // namespace virtualinput
