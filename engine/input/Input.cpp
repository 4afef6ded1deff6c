/*
 * Answers questions about input from one device state that is brought up to date once at the start
 * of each frame, and passes new changes on to that device. At the frame start the script player
 * acts on the device between its BeginFrame and FinishFrameStart, and the queries of the frame
 * read the outcome. Calls such as PressKey or SetAxis only queue a change, so they do not alter
 * what the current frame reads. Names and indices are checked before use; a bad one is logged and
 * reads as not pressed, zero or an empty touch.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Systems.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

using Kind = InputChange::Kind;

// Counts both ends, and relies on the codes from Mouse0 to Mouse6 following one another, since
// MouseKey adds the button number to Mouse0.
constexpr int kMouseButtons = static_cast<int>(KeyCode::Mouse6) - static_cast<int>(KeyCode::Mouse0) + 1;

struct InputState {
    InputDevice device;
    InputScriptPlayer player;
};

// Built at the first call, so it is ready whatever order the static objects of the program are set
// up in.
InputState& State() {
    static InputState state;
    return state;
}

InputDevice& Device() {
    return State().device;
}

void ReadFrameInput() {
    InputState& state = State();
    // Read once, so that the device and the player work with the same moment.
    const double now = Time::realtimeSinceStartup();
    state.device.BeginFrame(now);
    state.player.Advance(state.device, Time::frameCount(), now);
    // Real time, so that axes still answer while the game's time is stopped.
    state.device.FinishFrameStart(Time::unscaledDeltaTime());
}

// Replaces device and player together, so an old script does not play on into the new state.
void ResetInput() {
    State() = InputState{};
}

// After the web replies of the frame start.
const SystemRegistration frameStartRegistration(Stage::FrameStart, 10, &ReadFrameInput);
const SystemRegistration resetRegistration(Stage::Reset, 0, &ResetInput);

// A change is found by comparing held with heldBefore: a key held in both is neither down nor up,
// however long it stays pressed.
bool WentDown(KeyCode key) {
    return Device().held(key) && !Device().heldBefore(key);
}
bool WentUp(KeyCode key) {
    return !Device().held(key) && Device().heldBefore(key);
}

// An unknown name is logged at every call, so code that asks for one each frame logs an error each
// frame.
std::optional<KeyCode> KeyNamed(std::string_view name) {
    std::optional<KeyCode> key = EnumParse<KeyCode>(name);
    if (!key) {
        Debug::LogError(fmt::format("Input: \"{}\" is no key name", name));
    }
    return key;
}

// The range is checked before the cast, which would otherwise turn a wrong number into some other
// key's code. Button 1 gives the code after Mouse0.
std::optional<KeyCode> MouseKey(int button) {
    if (button < 0 || button >= kMouseButtons) {
        Debug::LogError(fmt::format("Input: there is no mouse button {}", button));
        return std::nullopt;
    }
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

// Axes and buttons share one table; kind only words the error. Callers must check for null, which
// stands for an unknown name.
const AxisReading* Axis(std::string_view name, std::string_view kind) {
    const AxisReading* reading = Device().axes().Find(name);
    if (reading == nullptr) {
        Debug::LogError(fmt::format("Input: {} \"{}\" is not defined", kind, name));
    }
    return reading;
}

// A KeyCode can hold any integer after a cast, so the value is looked up among the enum's entries.
// None is refused separately.
bool IsPressable(KeyCode key) {
    const auto entries = EnumEntries<KeyCode>();
    const bool named =
        std::any_of(entries.begin(), entries.end(), [key](const auto& entry) { return entry.first == key; });
    if (named && key != KeyCode::None) {
        return true;
    }
    Debug::LogError(fmt::format("Input: key {} cannot be pressed", static_cast<int>(key)));
    return false;
}

bool IsDefinedAxis(std::string_view name) {
    if (InputAxes::IsDefined(name)) {
        return true;
    }
    Debug::LogError(fmt::format("Input: axis \"{}\" is not defined; it cannot be set", name));
    return false;
}

// The text is read in full before Load is called, so one that is no script leaves the player as it
// was and an earlier script goes on.
bool Play(std::string_view text, std::string_view source) {
    std::optional<std::vector<ScriptEvent>> events = ReadInputScript(text, source);
    if (!events) {
        return false;
    }
    State().player.Load(std::move(*events));
    return true;
}

} // namespace

bool Input::GetKey(KeyCode key) {
    return Device().held(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return WentDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return WentUp(key);
}

bool Input::GetKey(std::string_view name) {
    std::optional<KeyCode> key = KeyNamed(name);
    // The test of key comes first, so an unknown name gives false and the empty optional is not
    // read.
    return key && GetKey(*key);
}

bool Input::GetKeyDown(std::string_view name) {
    std::optional<KeyCode> key = KeyNamed(name);
    return key && GetKeyDown(*key);
}

bool Input::GetKeyUp(std::string_view name) {
    std::optional<KeyCode> key = KeyNamed(name);
    return key && GetKeyUp(*key);
}

bool Input::anyKey() {
    return Device().anyHeld();
}
bool Input::anyKeyDown() {
    return Device().anyWentDown();
}

// Mouse buttons are key codes as well, so the three mouse queries differ from the key queries only
// in this translation.
bool Input::GetMouseButton(int button) {
    std::optional<KeyCode> key = MouseKey(button);
    return key && GetKey(*key);
}

bool Input::GetMouseButtonDown(int button) {
    std::optional<KeyCode> key = MouseKey(button);
    return key && GetKeyDown(*key);
}

bool Input::GetMouseButtonUp(int button) {
    std::optional<KeyCode> key = MouseKey(button);
    return key && GetKeyUp(*key);
}

Vector3 Input::mousePosition() {
    return Vector3(Device().pointer(), 0);
}
Vector2 Input::mouseScrollDelta() {
    return Device().scrollDelta();
}

int Input::touchCount() {
    return static_cast<int>(Device().touches().size());
}

// The index is a place in this frame's list, from 0 to touchCount() - 1, and not a fingerId.
Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = Device().touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Debug::LogError(fmt::format("Input: there is no touch {} ({} touches)", index, touches.size()));
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return Device().touches();
}
Vector3 Input::acceleration() {
    return Device().acceleration();
}

float Input::GetAxis(std::string_view name) {
    const AxisReading* reading = Axis(name, "axis");
    return reading == nullptr ? 0 : reading->value;
}

float Input::GetAxisRaw(std::string_view name) {
    const AxisReading* reading = Axis(name, "axis");
    return reading == nullptr ? 0 : reading->raw;
}

// Does not log, so it can test a name before GetAxis or GetButton, which report an unknown one as
// an error.
bool Input::IsAxisDefined(std::string_view name) {
    return InputAxes::IsDefined(name);
}

bool Input::GetButton(std::string_view name) {
    const AxisReading* reading = Axis(name, "button");
    return reading != nullptr && reading->pressed;
}

// The same comparison as for keys, made on the axis's own pressed state of this frame and the one
// before.
bool Input::GetButtonDown(std::string_view name) {
    const AxisReading* reading = Axis(name, "button");
    return reading != nullptr && reading->pressed && !reading->pressedBefore;
}

bool Input::GetButtonUp(std::string_view name) {
    const AxisReading* reading = Axis(name, "button");
    return reading != nullptr && !reading->pressed && reading->pressedBefore;
}

bool Input::LoadScript(const std::string& path) {
    const std::string source = "Input script " + path;
    // Binary mode hands the bytes over unchanged, with no translation of line ends.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // Streaming a buffer that yields no characters sets the fail bit, so an empty file is reported
    // here too.
    if (!file || !(text << file.rdbuf())) {
        Debug::LogError(fmt::format("{}: cannot be read; nothing is played", source));
        return false;
    }
    return Play(text.str(), source);
}

bool Input::SetScript(std::string_view json) {
    return Play(json, "Input script");
}

bool Input::scriptFinished() {
    // Both tests are needed: the player may have handed out its last event while the change still
    // waits in the device's queue.
    return State().player.finished() && !Device().hasQueuedChanges();
}

void Input::PressKey(KeyCode key) {
    if (IsPressable(key)) {
        Device().Queue(InputChange{.kind = Kind::PressKey, .key = key});
    }
}

void Input::ReleaseKey(KeyCode key) {
    if (IsPressable(key)) {
        Device().Queue(InputChange{.kind = Kind::ReleaseKey, .key = key});
    }
}

// MoveTouch, EndTouch and CancelTouch name the touch by the same fingerId.
void Input::BeginTouch(int fingerId, Vector2 position) {
    Device().Queue(InputChange{.kind = Kind::BeginTouch, .fingerId = fingerId, .position = position});
}

void Input::MoveTouch(int fingerId, Vector2 position) {
    Device().Queue(InputChange{.kind = Kind::MoveTouch, .fingerId = fingerId, .position = position});
}

void Input::EndTouch(int fingerId) {
    Device().Queue(InputChange{.kind = Kind::EndTouch, .fingerId = fingerId});
}

void Input::CancelTouch(int fingerId) {
    Device().Queue(InputChange{.kind = Kind::CancelTouch, .fingerId = fingerId});
}

void Input::SetAxis(std::string_view name, float value) {
    if (IsDefinedAxis(name)) {
        // The name is copied because the change waits in the queue, by which time the caller's
        // text may be gone.
        Device().Queue(InputChange{.kind = Kind::SetAxis, .axis = std::string(name), .value = value});
    }
}

void Input::ClearAxis(std::string_view name) {
    if (IsDefinedAxis(name)) {
        Device().Queue(InputChange{.kind = Kind::ClearAxis, .axis = std::string(name)});
    }
}

void Input::SetAcceleration(Vector3 acceleration) {
    Device().Queue(InputChange{.kind = Kind::SetAcceleration, .acceleration = acceleration});
}

void Input::MoveMouse(Vector2 position) {
    Device().Queue(InputChange{.kind = Kind::MoveMouse, .position = position});
}

void Input::ScrollMouse(Vector2 delta) {
    // The scroll amount travels in the position field; the kind tells it apart from a pointer
    // position.
    Device().Queue(InputChange{.kind = Kind::ScrollMouse, .position = delta});
}

} // namespace engine
