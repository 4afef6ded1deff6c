#pragma once

#include "engine/core/Types.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture2D;

// A corner of a triangle after the matrices: clip-space position and what is interpolated.
struct RasterVertex {
    Vector4 clip{0, 0, 0, 1};
    Vector2 uv{0, 0};
    Color color{1, 1, 1, 1};
};

// The pixels of the target a viewport covers, clipped to the target.
struct PixelBox {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

// Fills the pixels whose centres lie inside the triangle, both windings alike. Pixels on an edge two
// triangles share are filled once. Attributes are interpolated with perspective; a triangle with a
// corner at or behind the eye is left out.
void RasterizeTriangle(Texture2D& target, const Rect& viewport, const PixelBox& clip, const RasterVertex* corners,
                       const PixelFunction& shade, BlendMode blend);

} // namespace engine
