#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"

namespace engine {

// Plays the events of an input script onto the device as they fall due. An event that lasts (a held
// key, a tap, a drag, an axis value) stays under way until its last change is made.
class InputScriptPlayer {
public:
    // Replaces the events still waiting; events already under way finish as they would have.
    void Load(std::vector<ScriptEvent> events);
    // At the start of a frame: steps the events under way, then starts those due, in script order.
    void Advance(InputDevice& device, std::int64_t frame, double now);
    bool finished() const {
        return waitingByTime_.empty() && waitingByFrame_.empty() && held_.empty() && underWay_.empty();
    }

private:
    struct UnderWay {
        ScriptEvent event;
        std::int64_t startFrame = 0;
        double startTime = 0;
        int fingerId = 0;
        bool reachedEnd = false;
        bool ending = false;
    };

    std::vector<ScriptEvent> TakeDue(std::int64_t frame, double now);
    // False when the event's first change must wait, because its key, axis or the accelerometer
    // already changed in this frame.
    bool Start(const ScriptEvent& event, InputDevice& device, std::int64_t frame, double now);
    void Step(UnderWay& event, InputDevice& device, std::int64_t frame, double now);
    static void StepDrag(UnderWay& event, InputDevice& device, double now);
    // False when the last change must wait for the next frame.
    bool Finish(const UnderWay& event, InputDevice& device) const;
    static std::optional<InputChange> FirstChange(const ScriptEvent& event, int fingerId);
    // None when another event under way still holds the key.
    std::optional<InputChange> LastChange(const UnderWay& event) const;
    bool KeyHeldByAnother(const UnderWay& event) const;
    const UnderWay* LatestOtherValue(const UnderWay& event) const;
    int FreeFinger(const InputDevice& device) const;

    std::deque<ScriptEvent> waitingByTime_;
    std::deque<ScriptEvent> waitingByFrame_;
    // Due, but held back by an earlier change of the same input.
    std::vector<ScriptEvent> held_;
    std::vector<UnderWay> underWay_;
};

} // namespace engine
