#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/FieldCodec.h"

namespace engine {

// A point of a curve with the slopes of the curve on either side of it. An infinite slope holds
// the value of the key until the next one.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float atTime, float valueThere) : time(atTime), value(valueThere) {}
    constexpr Keyframe(float atTime, float valueThere, float slopeIn, float slopeOut)
        : time(atTime), value(valueThere), inTangent(slopeIn), outTangent(slopeOut) {}
    bool operator==(const Keyframe&) const = default;
};

// What a curve gives before its first key and after its last one.
enum class WrapMode { Clamp, Loop, PingPong };

// A value over time through keys, a cubic Hermite curve between each two of them. The keys are
// kept sorted by time, no two at the same time.
class AnimationCurve {
public:
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) { setKeys(std::vector<Keyframe>(keys)); }
    explicit AnimationCurve(std::vector<Keyframe> keys) { setKeys(std::move(keys)); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    // Sorts the keys; of several at the same time only the first is kept, and the others are
    // reported.
    void setKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }

    // The index of the new key, or -1 when a key at that time exists already.
    int AddKey(Keyframe key);
    // Adds a key whose slopes follow its neighbours.
    int AddKey(float time, float value);
    // Replaces the key at `index` and returns its new index; when another key holds the new time
    // the moved key keeps its old time. -1 for an index out of range, which is reported.
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);

    // 0 without keys; the value of the key with one.
    float Evaluate(float time) const;

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    bool operator==(const AnimationCurve&) const = default;

private:
    float WrapTime(float time) const;
    float Segment(std::size_t index, float time) const;
    bool ValidIndex(int index, const char* operation) const;

    std::vector<Keyframe> keys_;
};

// {"keys": [[time, value, inTangent, outTangent] or [time, value], ...], "preWrapMode": "Clamp",
// "postWrapMode": "Loop"}; null gives an empty curve. A tangent may be "Infinity" or "-Infinity"
// for a held value.
template <> struct FieldCodec<AnimationCurve> {
    static void Read(AnimationCurve& field, const DataNode& node, FieldReadContext& context);
    static void Copy(AnimationCurve& to, const AnimationCurve& from, const CloneContext&) { to = from; }
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::WrapMode, {engine::WrapMode::Clamp, "Clamp"}, {engine::WrapMode::Loop, "Loop"},
                  {engine::WrapMode::PingPong, "PingPong"})
