#pragma once

#include <memory>

#include "engine/render/Texture2D.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 = 0, Default = 7 };

// A texture that drawing goes into. Its pixels are made, cleared to transparent black, on first use
// and freed by Release. There is no depth buffer: the depth is kept as a setting only.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    int width() const override { return width_; }
    int height() const override { return height_; }
    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }

    bool Create();
    bool IsCreated() const { return pixels_ != nullptr; }
    void Release();
    Color Sample(Vector2 uv) const override;
    // The pixels, made when missing.
    Texture2D& colorBuffer() const;

    // A texture from the pool of temporaries, or a new one; its pixels are what its last user left.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    // Gives a temporary back to the pool. Textures that did not come from it, and a second release,
    // are reported and ignored. Temporaries unused for a while are freed.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    // Where drawing goes; none means the screen.
    static const std::shared_ptr<RenderTexture>& active();
    static void setActive(std::shared_ptr<RenderTexture> texture);

private:
    void MakePixels() const;

    int width_;
    int height_;
    int depth_;
    RenderTextureFormat format_;
    mutable std::unique_ptr<Texture2D> pixels_;
};

} // namespace engine
