#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// The input of this frame, read at the start of the frame. "Down" and "up" hold for exactly the
// frame in which the change happened. A touch also drives mouse button 0 and the mouse position, as
// on a phone. Names that mean nothing (keys, axes, buttons) are logged as errors and read as nothing.
//
// Input comes from a script of timed events or from the calls below; either way a change takes
// effect at the start of the next frame. Each key, finger, axis and the accelerometer change at most
// once a frame: a press and a release made before one frame are seen in two frames.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By the key's name ("Escape", "W", "Alpha1").
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // Any key or mouse button, touches included.
    static bool anyKey();
    static bool anyKeyDown();

    // 0 is the primary button (and any touch), 1 the secondary, 2 the middle one.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // In pixels from the bottom-left corner; z is 0.
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();

    static int touchCount();
    static Touch GetTouch(int index);
    // Valid until the next frame starts.
    static const std::vector<Touch>& touches();
    // In units of gravity; a phone lying face up reads (0, 0, -1).
    static Vector3 acceleration();

    // The device's axes: Horizontal, Vertical (arrow keys and WASD, smoothed by GetAxis), Fire1,
    // Fire2, Fire3, Jump, Mouse X, Mouse Y, Mouse ScrollWheel, Submit, Cancel.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool IsAxisDefined(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Plays an input script (engine/input/README.md), replacing the events of an earlier one that
    // have not started. False, with an error in the log, when the text is no script at all; events
    // that cannot be played are reported and left out.
    static bool LoadScript(const std::string& path);
    static bool SetScript(std::string_view json);
    // Every scripted event has been applied, the last change of a lasting one included.
    static bool scriptFinished();

    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void BeginTouch(int fingerId, Vector2 position);
    static void MoveTouch(int fingerId, Vector2 position);
    static void EndTouch(int fingerId);
    static void CancelTouch(int fingerId);
    // Sets an axis over what the device reads (for GetAxis and GetAxisRaw alike) until cleared.
    static void SetAxis(std::string_view name, float value);
    static void ClearAxis(std::string_view name);
    static void SetAcceleration(Vector3 acceleration);
    // Moves the pointer without a touch, as a mouse does.
    static void MoveMouse(Vector2 position);
    static void ScrollMouse(Vector2 delta);
};

} // namespace engine
