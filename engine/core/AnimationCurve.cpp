/*
 * Evaluates a value over time by finding the two keys around a time and blending them with a
 * cubic, and reads such curves from data. Both constructors and the data reader store keys through
 * setKeys, while AddKey inserts in place; both keep key times finite, ascending and unique.
 * Evaluate depends on that for its binary search and for dividing by the time between keys. A time
 * outside the keys is first folded by WrapTime, and Segment then does the blending.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

bool EarlierTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

float SlopeBetween(const Keyframe& a, const Keyframe& b) {
    return (b.value - a.value) / (b.time - a.time);
}

} // namespace

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
    // Non-finite times go before sorting, because NaN has no place in an ordering and would break
    // the sort.
    std::erase_if(keys, [](const Keyframe& key) {
        if (std::isfinite(key.time)) {
            return false;
        }
        Debug::LogError("animation curve: a key at time " + std::to_string(key.time) + " is left out");
        return true;
    });
    // A stable sort leaves keys of equal time in their given order, so std::unique keeps the one
    // listed first: (1, 5), (0, 2), (1, 9) becomes (0, 2), (1, 5).
    std::stable_sort(keys.begin(), keys.end(), EarlierTime);
    auto duplicates =
        std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; });
    if (duplicates != keys.end()) {
        Debug::LogError("animation curve: keys at the same time as an earlier key are left out");
        keys.erase(duplicates, keys.end());
    }
    keys_ = std::move(keys);
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!std::isfinite(key.time)) {
        Debug::LogError("animation curve: cannot add a key at time " + std::to_string(key.time));
        return -1;
    }
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierTime);
    // A taken time is refused without an error, unlike a non-finite one; the existing key stays as
    // it was.
    if (at != keys_.end() && at->time == key.time) {
        return -1;
    }
    auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe(time, value));
    if (index < 0) {
        return index;
    }
    // At either end of the curve the new key stands in for the missing neighbour. Between two keys
    // the slope runs from one neighbour to the other, past the new value: adding (1, 1) between
    // (0, 0) and (2, 4) gives slope 2. A lone key is its own neighbour on both sides and gets 0,
    // which avoids dividing by zero.
    const Keyframe& previous = keys_[index > 0 ? index - 1 : index];
    const Keyframe& next = keys_[index + 1 < length() ? index + 1 : index];
    float slope = &previous == &next ? 0.0f : SlopeBetween(previous, next);
    keys_[index].inTangent = slope;
    keys_[index].outTangent = slope;
    return index;
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    if (!ValidIndex(index, "move")) {
        return -1;
    }
    // The key being moved is left out of the test, so it may keep its own time while its value or
    // slopes change.
    bool taken = std::any_of(keys_.begin(), keys_.end(),
                             [&](const Keyframe& other) { return &other != &keys_[index] && other.time == key.time; });
    // The time is settled before the erase, while the old key can still be read. It is then finite
    // and free, so AddKey can't refuse it and no key is lost. With keys at 0, 1 and 2, moving key
    // 0 to 1.5 returns index 1.
    if (taken || !std::isfinite(key.time)) {
        key.time = keys_[index].time;
    }
    keys_.erase(keys_.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (ValidIndex(index, "remove")) {
        keys_.erase(keys_.begin() + index);
    }
}

bool AnimationCurve::ValidIndex(int index, const char* operation) const {
    if (index >= 0 && index < length()) {
        return true;
    }
    Debug::LogError(std::string("animation curve: cannot ") + operation + " key " + std::to_string(index) + " of " +
                    std::to_string(length()));
    return false;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0;
    }
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    time = WrapTime(time);
    // Negated tests so that NaN gives the first key.
    if (!(time > first.time)) {
        return first.value;
    }
    // A curve with one key always returns by here, so Segment is only reached with two or more.
    if (!(time < last.time)) {
        return last.value;
    }
    // The time now lies strictly between the first and last key, so there is a key on both sides.
    // A time exactly on a middle key picks the segment that starts there, which makes a held value
    // change right at the next key.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(time, 0), EarlierTime);
    return Segment(static_cast<std::size_t>(next - keys_.begin()) - 1, time);
}

float AnimationCurve::WrapTime(float time) const {
    float first = keys_.front().time;
    float last = keys_.back().time;
    // The last key's own time is left alone, so a looping curve still gives its last value there.
    // Infinite times and curves of zero span can't be folded and go back as they are.
    if (!std::isfinite(time) || (time >= first && time <= last) || first == last) {
        return time;
    }
    switch (time < first ? preWrapMode : postWrapMode) {
    case WrapMode::Loop:
        // Folding is measured from the first key, since a curve needn't start at 0: with keys from
        // 1 to 3, time 3.5 passes 2.5 and a span of 2, and the 1 is added back.
        return first + Math::Repeat(time - first, last - first);
    case WrapMode::PingPong:
        return first + Math::PingPong(time - first, last - first);
    case WrapMode::Clamp:
        break;
    }
    return time;
}

float AnimationCurve::Segment(std::size_t index, float time) const {
    const Keyframe& from = keys_[index];
    const Keyframe& to = keys_[index + 1];
    // An infinite slope on either facing side holds the value; in the formula below it would give
    // infinity or NaN.
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) {
        return from.value;
    }
    float span = to.time - from.time;
    float s = (time - from.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    // The slopes are per unit of time but s runs from 0 to 1, so each is multiplied by the span.
    // Halfway, the two values weigh 0.5 each and the scaled slopes 0.125 and -0.125.
    return (2 * s3 - 3 * s2 + 1) * from.value + (s3 - 2 * s2 + s) * from.outTangent * span +
           (-2 * s3 + 3 * s2) * to.value + (s3 - s2) * to.inTangent * span;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart)};
    }
    // The slope is the same from either end, so it stays right when the ends are swapped below.
    // Given to both facing tangents it makes the cubic a straight line; the outer tangents of 0
    // are not used by Segment.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    if (timeStart > timeEnd) {
        std::swap(timeStart, timeEnd);
        std::swap(valueStart, valueEnd);
    }
    return AnimationCurve{Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart)};
    }
    // Zero slopes at both ends make the curve leave and arrive flat: from (0, 0) to (2, 4), time
    // 0.5 gives 0.625, where a line would give 1. Ends given in reverse are sorted by the
    // constructor.
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, value)};
    }
    return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

namespace {

bool ReadCurveNumber(const DataNode& node, bool infinityAllowed, float& out, FieldReadContext& context) {
    if (node.isNumber()) {
        out = static_cast<float>(node.asNumber());
        return true;
    }
    if (infinityAllowed && node.isString() && (node.asString() == "Infinity" || node.asString() == "-Infinity")) {
        out = node.asString() == "Infinity" ? Math::Infinity : -Math::Infinity;
        return true;
    }
    context.Error("expected a number, got " + node.dump());
    return false;
}

bool ReadKeyframe(const DataNode& node, Keyframe& key, FieldReadContext& context) {
    if (!node.isArray() || (node.size() != 2 && node.size() != 4)) {
        context.Error("expected a key [time, value, inTangent, outTangent] or [time, value], got " + node.dump());
        return false;
    }
    float values[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < node.size(); ++i) {
        // Only the tangents, from index 2 on, may be written as infinity.
        if (!ReadCurveNumber(node[i], i >= 2, values[i], context)) {
            return false;
        }
    }
    key = Keyframe(values[0], values[1], values[2], values[3]);
    // Tested after the conversion, since a number too large for float can become infinite there.
    if (!std::isfinite(key.time)) {
        context.Error("a key time must be finite, got " + node.dump());
        return false;
    }
    return true;
}

void ReadKeyframes(std::vector<Keyframe>& keys, const DataNode& node, FieldReadContext& context) {
    if (!node.isArray()) {
        context.Error("expected a list of keys, got " + node.dump());
        return;
    }
    // Cleared only once the node is known to be a list, so a value of the wrong kind keeps the old
    // keys. A bad entry is skipped and the rest are still read.
    keys.clear();
    for (std::size_t i = 0; i < node.size(); ++i) {
        context.EnterField("[" + std::to_string(i) + "]");
        Keyframe key;
        if (ReadKeyframe(node[i], key, context)) {
            // setKeys would drop the duplicate too, but here the error is raised while the entry's
            // index is the entered field.
            bool taken =
                std::any_of(keys.begin(), keys.end(), [&](const Keyframe& other) { return other.time == key.time; });
            if (taken) {
                context.Error("another key has the time " + node[i][0].dump() + "; this one is left out");
            } else {
                keys.push_back(key);
            }
        }
        context.LeaveField();
    }
}

void ReadWrapMode(WrapMode& mode, const DataNode& node, FieldReadContext& context) {
    // On text that names no mode, or a node that isn't text, the mode keeps its value.
    if (auto parsed = node.isString() ? EnumParse<WrapMode>(node.asString()) : std::nullopt) {
        mode = *parsed;
        return;
    }
    context.Error("expected \"Clamp\", \"Loop\" or \"PingPong\", got " + node.dump());
}

} // namespace

void FieldCodec<AnimationCurve>::Read(AnimationCurve& field, const DataNode& node, FieldReadContext& context) {
    if (node.isNull()) {
        field = AnimationCurve();
        return;
    }
    if (!node.isObject()) {
        context.Error("expected a curve {\"keys\": [...]}, got " + node.dump());
        return;
    }
    // Starts from the present keys, so data that sets only a wrap mode leaves them in place; null
    // above resets keys and modes alike.
    std::vector<Keyframe> keys = field.keys();
    for (const std::string& member : node.keys()) {
        context.EnterField(member);
        if (member == "keys") {
            ReadKeyframes(keys, node.member(member), context);
        } else if (member == "preWrapMode") {
            ReadWrapMode(field.preWrapMode, node.member(member), context);
        } else if (member == "postWrapMode") {
            ReadWrapMode(field.postWrapMode, node.member(member), context);
        } else {
            context.Error("unknown member of a curve");
        }
        context.LeaveField();
    }
    // Data may list keys in any order; setKeys sorts them.
    field.setKeys(std::move(keys));
}

} // namespace engine
