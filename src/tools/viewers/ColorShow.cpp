/*
 * Ranks a texture's pixels by one channel at a time and keeps the leading ones in a list per
 * channel. Update watches for a different texture and then calls UpdateValue, which copies the
 * pixels once and lets Highest reorder that copy for each channel. The text's colour is followed
 * separately on every frame.
 */
#include "src/tools/viewers/ColorShow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace parkgame {

namespace {

// The first `count` pixels in descending order of one channel.
template <class Channel>
std::vector<ColorValue> Highest(std::vector<engine::Color32>& pixels, std::size_t count, Channel channel) {
    // Only the first count places get sorted, which is cheaper than sorting a whole texture. The
    // count mustn't exceed the number of pixels, or the middle iterator would lie past the end;
    // UpdateValue limits it.
    std::partial_sort(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(count), pixels.end(),
                      [&](const engine::Color32& a, const engine::Color32& b) {
                          return ColorShow::FloatCompare(channel(a), channel(b)) < 0;
                      });
    std::vector<ColorValue> values(count);
    for (std::size_t index = 0; index < count; ++index) {
        values[index].SetColor(pixels[index]);
    }
    return values;
}

} // namespace

void ColorShow::Describe(engine::TypeBuilder<ColorShow>& t) {
    t.field("targetText", &ColorShow::targetText)
        .field("targetTexture", &ColorShow::targetTexture)
        .field("listCount", &ColorShow::listCount);
    t.op("UpdateValue", &ColorShow::UpdateValue);
}

void ColorShow::Update() {
    // This compares pointers, so new pixels inside the same texture go unnoticed until UpdateValue
    // is called directly.
    if (targetTexture != preTexture) {
        UpdateValue();
    }
    if (targetText) {
        targetColor = engine::Color32::From(targetText->color);
    }
    currentMax.SetColor(targetColor);
}

void ColorShow::UpdateValue() {
    if (!targetTexture) {
        return;
    }
    // Remembered before the readability test, so that an unreadable texture is reported once and
    // not on every frame. The lists then keep their former contents.
    preTexture = targetTexture;
    if (!targetTexture->isReadable) {
        engine::Debug::LogError("ColorShow: the pixels of " + targetTexture->name + " can't be read", gameObject());
        return;
    }
    std::vector<engine::Color32> pixels = targetTexture->GetPixels32();
    // A negative listCount counts as 0, and a listCount of 3 on a texture of 2 pixels gives 2.
    const std::size_t count = std::min(pixels.size(), static_cast<std::size_t>(std::max(listCount, 0)));
    maxR = Highest(pixels, count, [](const engine::Color32& pixel) { return static_cast<float>(pixel.r); });
    maxB = Highest(pixels, count, [](const engine::Color32& pixel) { return static_cast<float>(pixel.b); });
    maxG = Highest(pixels, count, [](const engine::Color32& pixel) { return static_cast<float>(pixel.g); });
}

int ColorShow::FloatCompare(float a, float b) {
    if (a > b) {
        return -1;
    }
    return a < b ? 1 : 0;
}

} // namespace parkgame
