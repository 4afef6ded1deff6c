#pragma once

#include "packages/tween/Tween.h"
#include "packages/tween/TweenOptions.h"

namespace tween {

// A timeline of tweens, nested sequences, intervals and callbacks, played as one tween. The tweens
// it is given belong to it from then on: they play only inside it, die with it, and their own time
// mode, pause state and controls no longer count. Their delay shifts them along the timeline.
// Items are added before the sequence starts (it starts at its first update); what comes later is
// refused with an error. A sequence eases linearly unless told otherwise.
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(detail::Handle handle) : TweenOptions(handle) {}
    operator Tween() const { return Tween(handle()); }

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence) { return Append(Tween(sequence)); }
    // At a time from the start of the timeline; the timeline grows to hold it.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& Insert(float atSeconds, const Sequence& sequence) { return Insert(atSeconds, Tween(sequence)); }
    // At the same time as the item appended or inserted last.
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence) { return Join(Tween(sequence)); }
    Sequence& AppendInterval(float seconds);
    // Moves everything already placed later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atSeconds, Callback callback);
};

// A new, empty sequence, playing from the next tween update on.
Sequence NewSequence();

} // namespace tween
