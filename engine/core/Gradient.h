#pragma once

#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Types.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    bool operator==(const GradientAlphaKey&) const = default;
};

// Blend mixes neighbouring keys linearly; Fixed holds the colour of the next key up to its time.
enum class GradientMode { Blend, Fixed };

// A colour over 0..1 from colour keys and, separately, alpha keys. A new gradient is opaque white.
class Gradient {
public:
    static constexpr int MaximumKeys = 8;

    GradientMode mode = GradientMode::Blend;

    Gradient();

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    // Key times are clamped to 0..1 and the keys sorted by time. Keys past MaximumKeys, and an
    // empty list, are reported and left out; an empty list leaves the keys as they were.
    void setColorKeys(std::vector<GradientColorKey> keys);
    void setAlphaKeys(std::vector<GradientAlphaKey> keys);
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // The colour at `time`, clamped to 0..1.
    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

// {"colorKeys": [[r, g, b, time], ...], "alphaKeys": [[alpha, time], ...], "mode": "Blend"}; null
// gives a new gradient.
template <> struct FieldCodec<Gradient> {
    static void Read(Gradient& field, const DataNode& node, FieldReadContext& context);
    static void Copy(Gradient& to, const Gradient& from, const CloneContext&) { to = from; }
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::GradientMode, {engine::GradientMode::Blend, "Blend"}, {engine::GradientMode::Fixed, "Fixed"})
