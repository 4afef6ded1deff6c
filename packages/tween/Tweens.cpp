/*
 * Makes tweens over getter and setter pairs, makes delayed calls, and runs operations over many
 * tweens at once. The To overloads differ in their access type and share Make. The bulk operations
 * pair a matcher, by target, by identity or for everything, with a walk over the pool's listed
 * records that kills, completes or queries those that match. The state they work on lives in the
 * pool.
 */
#include "packages/tween/Tweens.h"

#include <utility>

#include "engine/log/Debug.h"
#include "packages/tween/detail/Make.h"
#include "packages/tween/detail/Playback.h"
#include "packages/tween/detail/Pool.h"

namespace tween {

namespace {

using detail::Pool;
using detail::Record;

template <class Access, class Getter, class Setter, class Value>
Tween Make(Getter getter, Setter setter, Value end, float duration) {
    // An empty std::function throws when called, so both are tested here, before they are moved
    // into the access and while the caller can still be told.
    if (!getter || !setter) {
        engine::Debug::LogError("A tween needs both a getter and a setter; none was made");
        return Tween();
    }
    return detail::MakeTween(Access{std::move(getter), std::move(setter)}, detail::ToValues(end), duration, Target());
}

// Kills, or completes, every listed record that `matches`.
template <class Matches> int KillWhere(Matches matches, bool complete) {
    Pool& pool = Pool::Get();
    int count = 0;
    pool.ForEachListed([&](Record& record) {
        if (!matches(record)) {
            return;
        }
        // Counted before anything is done to the record, so a tween that had already completed but
        // was kept alive counts too.
        ++count;
        if (complete) {
            detail::CompleteNow(record);
        }
        pool.Kill(record, true);
    });
    return count;
}

template <class Matches> int CompleteWhere(Matches matches) {
    int count = 0;
    Pool::Get().ForEachListed([&](Record& record) {
        // Tweens already complete, kept because auto-kill is off, are passed over, so they are
        // neither counted nor completed a second time.
        if (matches(record) && !record.complete) {
            ++count;
            detail::CompleteNow(record);
        }
    });
    return count;
}

template <class Matches> bool AnyTweening(Matches matches, bool onlyPlaying) {
    bool found = false;
    Pool::Get().ForEachListed([&](Record& record) {
        // The walk has no early exit, but once a match is found the later records are no longer
        // tested.
        found = found || (matches(record) && !record.complete && (!onlyPlaying || record.playing));
    });
    return found;
}

auto WithTarget(const Target& target) {
    // An empty target matches nothing. Tweens made by To start with an empty target, so without
    // this test a null argument would compare equal to them and Kill would take them all.
    return [target](const Record& record) { return !target.empty() && record.details().target == target; };
}

auto WithId(const Identity& id) {
    // The identity is captured by reference, so the matcher must not outlive it; the functions
    // below use it up within their own call. An empty identity matches nothing, as with targets.
    return [&id](const Record& record) { return !id.empty() && record.details().id == id; };
}

} // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Make<detail::FloatAccess>(std::move(getter), std::move(setter), end, duration);
}

Tween To(std::function<engine::Vector2()> getter, std::function<void(engine::Vector2)> setter, engine::Vector2 end,
         float duration) {
    return Make<detail::Vector2Access>(std::move(getter), std::move(setter), end, duration);
}

Tween To(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter, engine::Vector3 end,
         float duration) {
    return Make<detail::Vector3Access>(std::move(getter), std::move(setter), end, duration);
}

Tween To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, engine::Color end,
         float duration) {
    return Make<detail::ColorAccess>(std::move(getter), std::move(setter), end, duration);
}

Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    // The wait is the tween's duration and not its delay, so Duration() reports it. The callback
    // is the completion callback: killing the call drops it, while killing with `complete` runs it
    // first.
    Tween call = detail::MakeTween(std::monostate{}, detail::Values(0), seconds, Target());
    call.SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
    return call;
}

int Kill(const Target& target, bool complete) {
    return KillWhere(WithTarget(target), complete);
}

int KillById(const Identity& id, bool complete) {
    return KillWhere(WithId(id), complete);
}

int KillAll(bool complete) {
    // Matches without looking at target or identity, so tweens that have neither are reached as
    // well.
    return KillWhere([](const Record&) { return true; }, complete);
}

int Complete(const Target& target) {
    return CompleteWhere(WithTarget(target));
}

int CompleteById(const Identity& id) {
    return CompleteWhere(WithId(id));
}

bool IsTweening(const Target& target, bool onlyPlaying) {
    return AnyTweening(WithTarget(target), onlyPlaying);
}

bool IsTweeningById(const Identity& id, bool onlyPlaying) {
    return AnyTweening(WithId(id), onlyPlaying);
}

int ActiveCount() {
    int count = 0;
    // Walks the whole list on each call. Paused tweens count, and so do completed ones kept with
    // auto-kill off.
    Pool::Get().ForEachListed([&count](const Record&) { ++count; });
    return count;
}

} // namespace tween
