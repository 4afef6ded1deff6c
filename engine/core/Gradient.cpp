/*
 * Stores and samples a gradient whose colour and alpha keys are independent lists over times 0 to
 * 1, and reads one from structured data. Both the setters and the reader pass keys through the
 * same check, which trims, clamps and sorts them. Sampling relies on that: each list is non-empty,
 * ordered by time and free of NaN. A list that fails the check leaves the previous keys in place.
 */
#include "engine/core/Gradient.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

// Reports keys past the maximum, and keys without a time, and leaves them out.
template <class Key>
bool Usable(std::vector<Key>& keys, const char* kind, const std::function<void(const std::string&)>& report) {
    // The cut follows the order given, before sorting, so the keys kept are the first ones listed,
    // not the earliest in time.
    if (keys.size() > static_cast<std::size_t>(Gradient::MaximumKeys)) {
        report(std::to_string(keys.size()) + " " + kind + " keys given; a gradient takes " +
               std::to_string(Gradient::MaximumKeys) + ", the rest are left out");
        keys.resize(Gradient::MaximumKeys);
    }
    // NaN has to go before the sort, because it compares false with everything and would break the
    // ordering that stable_sort requires; clamp would not remove it either.
    if (std::erase_if(keys, [](const Key& key) { return std::isnan(key.time); }) > 0) {
        report(std::string(kind) + " keys without a time are left out");
    }
    if (keys.empty()) {
        report(std::string("a gradient needs at least one ") + kind + " key; the keys are left as they were");
        return false;
    }
    for (Key& key : keys) {
        key.time = std::clamp(key.time, 0.0f, 1.0f);
    }
    // Stability keeps keys with equal times in the order given, which decides the two sides of a
    // hard step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    return true;
}

void LogError(const std::string& message) {
    Debug::LogError("gradient: " + message);
}

// Needs sorted, non-empty keys and a time that is not NaN. Times outside the keys take the nearest
// end key, so a single key gives a constant.
template <class Key, class Sample, class Read>
Sample SampleKeys(const std::vector<Key>& keys, float time, GradientMode mode, Read read) {
    if (time <= keys.front().time) {
        return read(keys.front());
    }
    if (time >= keys.back().time) {
        return read(keys.back());
    }
    // Past both guards, time lies strictly between the first and last key, so next is neither
    // begin nor end and the key before it exists.
    auto next =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& key, float at) { return key.time < at; });
    // Fixed takes the key at or after the time: with keys at 0, 0.4 and 1, a time of 0.3 gives the
    // key at 0.4.
    if (mode == GradientMode::Fixed) {
        return read(*next);
    }
    auto previous = next - 1;
    float span = next->time - previous->time;
    // For keys at 0.2 and 0.6, a time of 0.3 gives t = 0.25, so alpha going from 1 to 0 reads
    // 0.75.
    float t = span > 0 ? (time - previous->time) / span : 1.0f;
    return read(*previous) + (read(*next) - read(*previous)) * t;
}

} // namespace

Gradient::Gradient() : colorKeys_{{Color::white(), 0}, {Color::white(), 1}}, alphaKeys_{{1, 0}, {1, 1}} {}

void Gradient::setColorKeys(std::vector<GradientColorKey> keys) {
    if (Usable(keys, "colour", LogError)) {
        colorKeys_ = std::move(keys);
    }
}

void Gradient::setAlphaKeys(std::vector<GradientAlphaKey> keys) {
    if (Usable(keys, "alpha", LogError)) {
        alphaKeys_ = std::move(keys);
    }
}

// The lists are checked separately, so a rejected one keeps its old keys while the other still
// takes effect.
void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    setColorKeys(std::move(colorKeys));
    setAlphaKeys(std::move(alphaKeys));
}

Color Gradient::Evaluate(float time) const {
    // NaN would slip past both end guards in SampleKeys and make it step before the first key, so
    // it is read as 0.
    time = std::isnan(time) ? 0.0f : Math::Clamp01(time);
    Color color = SampleKeys<GradientColorKey, Color>(colorKeys_, time, mode,
                                                      [](const GradientColorKey& key) { return key.color; });
    // The alpha keys alone decide the final alpha; whatever the colour keys carry there is
    // overwritten.
    color.a = SampleKeys<GradientAlphaKey, float>(alphaKeys_, time, mode,
                                                  [](const GradientAlphaKey& key) { return key.alpha; });
    return color;
}

namespace {

// The length must match exactly. On failure out may be partly filled, so callers use it only when
// this returns true.
bool ReadNumbers(const DataNode& node, float* out, std::size_t count, const char* shape, FieldReadContext& context) {
    bool valid = node.isArray() && node.size() == count;
    for (std::size_t i = 0; valid && i < count; ++i) {
        valid = node[i].isNumber();
        out[i] = static_cast<float>(node[i].asNumber());
    }
    if (!valid) {
        context.Error(std::string("expected a key ") + shape + ", got " + node.dump());
    }
    return valid;
}

template <class Key, class Decode>
void ReadKeys(std::vector<Key>& keys, const char* kind, const DataNode& node, FieldReadContext& context,
              Decode decode) {
    if (!node.isArray()) {
        context.Error("expected a list of keys, got " + node.dump());
        return;
    }
    std::vector<Key> read;
    for (std::size_t i = 0; i < node.size(); ++i) {
        context.EnterField("[" + std::to_string(i) + "]");
        Key key;
        // A malformed entry is reported and skipped while the others are kept. LeaveField still
        // runs for it, keeping the context's field path balanced.
        if (decode(node[i], key)) {
            read.push_back(key);
        }
        context.LeaveField();
    }
    if (Usable(read, kind, [&context](const std::string& message) { context.Error(message); })) {
        keys = std::move(read);
    }
}

} // namespace

void FieldCodec<Gradient>::Read(Gradient& field, const DataNode& node, FieldReadContext& context) {
    if (node.isNull()) {
        field = Gradient();
        return;
    }
    if (!node.isObject()) {
        context.Error("expected a gradient {\"colorKeys\": [...], \"alphaKeys\": [...]}, got " + node.dump());
        return;
    }
    // Starting from the current keys means a member that is absent, or whose list is unusable,
    // leaves that part of the gradient unchanged.
    std::vector<GradientColorKey> colorKeys = field.colorKeys();
    std::vector<GradientAlphaKey> alphaKeys = field.alphaKeys();
    for (const std::string& member : node.keys()) {
        DataNode value = node.member(member);
        context.EnterField(member);
        if (member == "colorKeys") {
            ReadKeys(colorKeys, "colour", value, context, [&context](const DataNode& entry, GradientColorKey& key) {
                float numbers[4];
                if (!ReadNumbers(entry, numbers, 4, "[r, g, b, time]", context)) {
                    return false;
                }
                // Only three colour numbers are given; the fourth is the time, so [1, 0, 0, 0.5]
                // is red at the midpoint.
                key = {Color(numbers[0], numbers[1], numbers[2]), numbers[3]};
                return true;
            });
        } else if (member == "alphaKeys") {
            ReadKeys(alphaKeys, "alpha", value, context, [&context](const DataNode& entry, GradientAlphaKey& key) {
                float numbers[2];
                if (!ReadNumbers(entry, numbers, 2, "[alpha, time]", context)) {
                    return false;
                }
                key = {numbers[0], numbers[1]};
                return true;
            });
        } else if (member == "mode") {
            auto parsed = value.isString() ? EnumParse<GradientMode>(value.asString()) : std::nullopt;
            if (parsed) {
                field.mode = *parsed;
            } else {
                context.Error("expected \"Blend\" or \"Fixed\", got " + value.dump());
            }
        } else {
            context.Error("unknown member of a gradient");
        }
        context.LeaveField();
    }
    // Keys are stored once all members are read, whereas mode is set as soon as it parses. These
    // lists already meet the key rules, so the repeated check changes nothing.
    field.SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

} // namespace engine
