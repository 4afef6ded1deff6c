#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Types.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
    static Color32 From(const Color& color);
    Color ToColor() const;
};

enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };

// Base of the textures: a size and how it is sampled.
class Texture : public Asset {
public:
    virtual int width() const = 0;
    virtual int height() const = 0;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    // The colour at normalised coordinates (0, 0 the bottom-left corner) under the filter and wrap
    // modes. A texture whose pixels are not in memory reads as white.
    virtual Color Sample(Vector2 uv) const {
        (void)uv;
        return Color::white();
    }
};

// A texture with its pixels in memory, rows from the bottom up.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    int width() const override { return width_; }
    int height() const override { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    bool isReadable = true;

    // Coordinates outside the texture are clamped.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    Color32 GetPixel32(int x, int y) const;
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    void SetPixels32(const std::vector<Color32>& pixels);
    // Exchanges the pixels with `pixels` of the same count, without copying them; false, and unchanged,
    // for another count.
    bool SwapPixels32(std::vector<Color32>& pixels);
    std::vector<Color> GetPixels() const;
    void SetPixels(const std::vector<Color>& pixels);
    // Samples with bilinear filtering at normalised coordinates.
    Color GetPixelBilinear(float u, float v) const;
    Color Sample(Vector2 uv) const override { return Sample(uv, filterMode, wrapMode); }
    Color Sample(Vector2 uv, FilterMode filter, TextureWrapMode wrap) const;
    // Copies the rectangle `source` (in pixels, from the bottom left) of the active render target, or
    // of the screen when none is active, to this texture with its corner at (destX, destY). Parts
    // outside either texture are left out and reported.
    void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = true);
    void Apply() {}
    bool Reinitialize(int width, int height);

    // Decodes PNG or JPEG bytes; the texture takes their size. False, and unchanged, on bad bytes.
    bool LoadImage(std::string_view bytes);
    std::vector<std::uint8_t> EncodeToPNG() const;

    static std::shared_ptr<Texture2D> whiteTexture();
    static std::shared_ptr<Texture2D> blackTexture();

private:
    // The texel at (x, y) after wrapping coordinates outside the texture.
    Color32 WrappedTexel(int x, int y, TextureWrapMode wrap) const;

    int width_;
    int height_;
    TextureFormat format_;
    bool mipChain_;
    std::vector<Color32> pixels_;
};

} // namespace engine
