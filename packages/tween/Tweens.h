#pragma once

#include <functional>

#include "engine/core/Types.h"
#include "packages/tween/Identity.h"
#include "packages/tween/Sequence.h"
#include "packages/tween/Target.h"
#include "packages/tween/Tween.h"

namespace tween {

// A tween of any value, read through `getter` when it starts and written through `setter` at each
// step, to `end` over `duration` seconds. It plays from the next tween update on, in game time,
// with the default ease, unless its options say otherwise. Give it a target when the setter
// reaches into an engine object, so that it stops when the object is destroyed.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<engine::Vector2()> getter, std::function<void(engine::Vector2)> setter, engine::Vector2 end,
         float duration);
Tween To(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter, engine::Vector3 end,
         float duration);
Tween To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, engine::Color end,
         float duration);

// Calls `callback` once after `seconds`, of real time unless `ignoreTimeScale` is false. It is a
// tween without a value: it can take an identity and a target and be killed like one.
Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = true);

// The operations over every tween, sequence and delayed call that plays by itself (those inside a
// sequence go with their sequence). Each returns how many it touched. Killing runs the kill
// callbacks but not the completion ones, unless `complete` asks for a jump to the end first.
int Kill(const Target& target, bool complete = false);
int KillById(const Identity& id, bool complete = false);
// Everything at once, delayed calls included; safe from inside any callback.
int KillAll(bool complete = false);
int Complete(const Target& target);
int CompleteById(const Identity& id);
// Whether a tween of this target is alive and not complete; with `onlyPlaying`, also not paused.
bool IsTweening(const Target& target, bool onlyPlaying = false);
bool IsTweeningById(const Identity& id, bool onlyPlaying = false);
// How many tweens, sequences and delayed calls are alive, not counting those inside sequences.
int ActiveCount();

} // namespace tween
