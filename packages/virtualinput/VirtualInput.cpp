/*
 * Keeps virtual axes and buttons in two registries by name and answers input queries from them,
 * falling back to the engine's device input when no virtual control has the name. Setters create
 * and register a missing control on first use, so a control and its readers need to share only a
 * name. Registries share ownership of their entries with whoever else holds them, and both are
 * emptied when the engine resets.
 */
#include "packages/virtualinput/VirtualInput.h"

#include <functional>
#include <map>
#include <string>

#include "engine/core/Systems.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"

namespace virtualinput {

namespace {

// The transparent comparison lets a string_view be looked up without building a string.
template <class T> using Registry = std::map<std::string, std::shared_ptr<T>, std::less<>>;

Registry<VirtualAxis>& Axes() {
    // Built on first call, so registration from another file's static initialiser finds a ready
    // map.
    static Registry<VirtualAxis> axes;
    return axes;
}

Registry<VirtualButton>& Buttons() {
    static Registry<VirtualButton> buttons;
    return buttons;
}

template <class T> std::shared_ptr<T> Find(const Registry<T>& registry, std::string_view name) {
    auto found = registry.find(name);
    return found == registry.end() ? nullptr : found->second;
}

template <class T> bool Register(Registry<T>& registry, const std::shared_ptr<T>& item, const char* kind) {
    if (!item) {
        engine::Debug::LogError(std::string("VirtualInput: no virtual ") + kind + " given to register");
        return false;
    }
    if (item->name().empty()) {
        engine::Debug::LogError(std::string("VirtualInput: a virtual ") + kind + " needs a name");
        return false;
    }
    // An existing entry is never replaced: emplace leaves it in place and the newcomer is refused.
    // Registering the same object twice is refused too.
    if (!registry.emplace(item->name(), item).second) {
        engine::Debug::LogError(std::string("VirtualInput: a virtual ") + kind + " named \"" + item->name() +
                                "\" is already registered");
        return false;
    }
    return true;
}

template <class T> void Unregister(Registry<T>& registry, std::string_view name) {
    auto found = registry.find(name);
    if (found == registry.end()) {
        return;
    }
    // Drops only the registry's share; an object held elsewhere lives on, but no longer reads as
    // registered.
    registry.erase(found);
}

template <class T> std::shared_ptr<T> FindOrRegister(Registry<T>& registry, std::string_view name, const char* kind) {
    if (std::shared_ptr<T> found = Find(registry, name)) {
        return found;
    }
    auto made = std::make_shared<T>(std::string(name));
    // The lookup above has just missed, so a failure here means an empty name; it has been logged,
    // and the caller gets null.
    return Register(registry, made, kind) ? made : nullptr;
}

float DeviceAxis(std::string_view name, bool raw) {
    // Asking first makes an undefined name read as 0 without reaching the device getters.
    if (!engine::Input::IsAxisDefined(name)) {
        return 0;
    }
    return raw ? engine::Input::GetAxisRaw(name) : engine::Input::GetAxis(name);
}

// A virtual axis wins over a virtual button of the same name, and a button over the device. A held
// button reads 1, otherwise 0; `raw` matters only for the device, as virtual values are not
// smoothed.
float ReadAxis(std::string_view name, bool raw) {
    if (std::shared_ptr<VirtualAxis> axis = Find(Axes(), name)) {
        return axis->value();
    }
    if (std::shared_ptr<VirtualButton> button = Find(Buttons(), name)) {
        return button->held() ? 1.0f : 0.0f;
    }
    return DeviceAxis(name, raw);
}

// The caller passes the same question in two forms, a VirtualButton member and a device function.
// A registered virtual button answers alone: while it is not held, a pressed device button of that
// name still reads false.
bool ReadButton(std::string_view name, bool (VirtualButton::*virtualReading)() const,
                bool (*deviceReading)(std::string_view)) {
    if (std::shared_ptr<VirtualButton> button = Find(Buttons(), name)) {
        return ((*button).*virtualReading)();
    }
    return engine::Input::IsAxisDefined(name) && deviceReading(name);
}

void SetAxisTo(std::string_view name, float value) {
    if (std::shared_ptr<VirtualAxis> axis = FindOrRegister(Axes(), name, "axis")) {
        axis->setValue(value);
    }
}

// Objects that game code still holds survive the reset, but must be registered again to be found
// by name.
const engine::SystemRegistration resetRegistration(engine::Stage::Reset, 100, [] {
    Axes().clear();
    Buttons().clear();
});

} // namespace

bool VirtualInput::AxisExists(std::string_view name) {
    return Find(Axes(), name) != nullptr;
}
bool VirtualInput::ButtonExists(std::string_view name) {
    return Find(Buttons(), name) != nullptr;
}
std::shared_ptr<VirtualAxis> VirtualInput::FindAxis(std::string_view name) {
    return Find(Axes(), name);
}
std::shared_ptr<VirtualButton> VirtualInput::FindButton(std::string_view name) {
    return Find(Buttons(), name);
}

std::shared_ptr<VirtualAxis> VirtualInput::FindOrRegisterAxis(std::string_view name) {
    return FindOrRegister(Axes(), name, "axis");
}

std::shared_ptr<VirtualButton> VirtualInput::FindOrRegisterButton(std::string_view name) {
    return FindOrRegister(Buttons(), name, "button");
}

bool VirtualInput::RegisterAxis(const std::shared_ptr<VirtualAxis>& axis) {
    return Register(Axes(), axis, "axis");
}

bool VirtualInput::RegisterButton(const std::shared_ptr<VirtualButton>& button) {
    return Register(Buttons(), button, "button");
}

void VirtualInput::UnregisterAxis(std::string_view name) {
    Unregister(Axes(), name);
}
void VirtualInput::UnregisterButton(std::string_view name) {
    Unregister(Buttons(), name);
}

float VirtualInput::GetAxis(std::string_view name) {
    return ReadAxis(name, false);
}
float VirtualInput::GetAxisRaw(std::string_view name) {
    return ReadAxis(name, true);
}

bool VirtualInput::GetButton(std::string_view name) {
    // The lambda captures nothing, so it converts to the plain function pointer that ReadButton
    // takes.
    return ReadButton(name, &VirtualButton::held, [](std::string_view n) { return engine::Input::GetButton(n); });
}

bool VirtualInput::GetButtonDown(std::string_view name) {
    return ReadButton(name, &VirtualButton::down, [](std::string_view n) { return engine::Input::GetButtonDown(n); });
}

bool VirtualInput::GetButtonUp(std::string_view name) {
    return ReadButton(name, &VirtualButton::up, [](std::string_view n) { return engine::Input::GetButtonUp(n); });
}

void VirtualInput::SetAxis(std::string_view name, float value) {
    SetAxisTo(name, value);
}
void VirtualInput::SetAxisPositive(std::string_view name) {
    // Goes through the same path as SetAxis, so the axis is created if missing and stays at 1
    // until set again.
    SetAxisTo(name, 1);
}
void VirtualInput::SetAxisNegative(std::string_view name) {
    SetAxisTo(name, -1);
}
void VirtualInput::SetAxisZero(std::string_view name) {
    SetAxisTo(name, 0);
}

void VirtualInput::SetButtonDown(std::string_view name) {
    if (std::shared_ptr<VirtualButton> button = FindOrRegister(Buttons(), name, "button")) {
        button->Press();
    }
}

void VirtualInput::SetButtonUp(std::string_view name) {
    // Releasing an unknown name still registers a button, which from then on answers for that name
    // in place of the device; the release itself changes nothing on a button that is not held.
    if (std::shared_ptr<VirtualButton> button = FindOrRegister(Buttons(), name, "button")) {
        button->Release();
    }
}

} // namespace virtualinput
