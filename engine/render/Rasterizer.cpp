/*
 * Draws one triangle into a texture in software. The corners go from clip space to pixels and are
 * put in counter-clockwise order, then each pixel centre in the clipped box around them is tested
 * against the three edges. Covered pixels get interpolated texture coordinates and colour, are
 * shaded by the caller's function and blended with what the target holds. No depth is compared, so
 * later triangles draw over earlier ones.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Texture coordinates and colour are kept divided by w, because in that form they vary linearly
// across the screen.
struct ScreenCorner {
    Vector2 position;
    float inverseW;
    Vector2 uvOverW;
    Color colorOverW;
};

ScreenCorner ToScreen(const RasterVertex& vertex, const Rect& viewport) {
    float inverseW = 1.0f / vertex.clip.w;
    Vector2 ndc(vertex.clip.x * inverseW, vertex.clip.y * inverseW);
    // Maps -1 to 1 onto the viewport: with x 0 and width 200, an ndc.x of 0.5 lands on pixel
    // position 150.
    Vector2 position(viewport.x + (ndc.x + 1) * 0.5f * viewport.width,
                     viewport.y + (ndc.y + 1) * 0.5f * viewport.height);
    return {position, inverseW, vertex.uv * inverseW, vertex.color * inverseW};
}

// Twice the signed area of the triangle a, b, point: positive when the point lies left of the line
// from a to b, with y up, and zero on the line.
float Edge(Vector2 a, Vector2 b, Vector2 point) {
    return (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
}

// For a counter-clockwise triangle with y up: the edges that own the pixels exactly on them.
bool OwnsBoundary(Vector2 a, Vector2 b) {
    // These are the edges running down, and level ones running left. Two triangles side by side
    // run along their common edge in opposite directions, so exactly one of them draws a pixel
    // centre lying on it, with no gap and no double blending.
    return b.y < a.y || (b.y == a.y && b.x < a.x);
}

Color Blend(const Color& source, const Color& destination, BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        return source;
    }
    // Every mode but Opaque mixes by the source's alpha: a red of 1 with alpha 0.25 over a red of
    // 0.2 gives 0.25 + 0.2 * 0.75 = 0.4.
    float keep = 1 - source.a;
    return {source.r * source.a + destination.r * keep, source.g * source.a + destination.g * keep,
            source.b * source.a + destination.b * keep, source.a + destination.a * keep};
}

// A triangle in pixels, counter-clockwise, with what each edge owns.
struct ScreenTriangle {
    ScreenCorner corners[3];
    float area = 0;
    bool owns[3] = {false, false, false};
};

bool ToScreenTriangle(const RasterVertex* vertices, const Rect& viewport, ScreenTriangle& triangle) {
    for (int i = 0; i < 3; ++i) {
        // Written as a negation so that NaN is refused too. One such corner drops the whole
        // triangle; nothing is cut at the near side.
        if (!(vertices[i].clip.w > 0)) {
            return false;
        }
        triangle.corners[i] = ToScreen(vertices[i], viewport);
    }
    ScreenCorner* c = triangle.corners;
    triangle.area = Edge(c[0].position, c[1].position, c[2].position);
    // Covers divides by the area, so a flat triangle has to stop here.
    if (!std::isfinite(triangle.area) || triangle.area == 0) {
        return false;
    }
    // Triangles of either winding are drawn. Swapping whole corners keeps each position with its
    // own texture coordinates and colour.
    if (triangle.area < 0) {
        std::swap(c[1], c[2]);
        triangle.area = -triangle.area;
    }
    for (int i = 0; i < 3; ++i) {
        // Edge i lies opposite corner i, the same numbering Covers uses, so the value of edge i is
        // the weight of corner i.
        triangle.owns[i] = OwnsBoundary(c[(i + 1) % 3].position, c[(i + 2) % 3].position);
    }
    return true;
}

// The pixels around the triangle, inside the clip box.
PixelBox Around(const ScreenTriangle& triangle, const PixelBox& clip) {
    Vector2 low = triangle.corners[0].position;
    Vector2 high = low;
    for (const ScreenCorner& corner : triangle.corners) {
        low = glm::min(low, corner.position);
        high = glm::max(high, corner.position);
    }
    // Far-off corners still give box edges an int can hold.
    low = glm::max(low, Vector2(-1.0e8f));
    high = glm::min(high, Vector2(1.0e8f));
    // Left and bottom are included, right and top are not: corners from x 2.3 to 5.1 give columns
    // 2 to 5. A triangle outside the clip box gives an empty range.
    return {std::max(clip.left, static_cast<int>(std::floor(low.x))),
            std::max(clip.bottom, static_cast<int>(std::floor(low.y))),
            std::min(clip.right, static_cast<int>(std::ceil(high.x))),
            std::min(clip.top, static_cast<int>(std::ceil(high.y)))};
}

// The barycentric weights of the point, false when the triangle does not cover it.
bool Covers(const ScreenTriangle& triangle, Vector2 point, float* weights) {
    const ScreenCorner* c = triangle.corners;
    for (int i = 0; i < 3; ++i) {
        float edge = Edge(c[(i + 1) % 3].position, c[(i + 2) % 3].position, point);
        if (edge < 0 || (edge == 0 && !triangle.owns[i])) {
            return false;
        }
        // The weights add up to one, but are complete only when the function returns true.
        weights[i] = edge / triangle.area;
    }
    return true;
}

Fragment Interpolate(const ScreenTriangle& triangle, const float* weights, Vector2 point) {
    float inverseW = 0;
    Vector2 uv(0, 0);
    Color color(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        const ScreenCorner& corner = triangle.corners[i];
        inverseW += corner.inverseW * weights[i];
        uv += corner.uvOverW * weights[i];
        color = color + corner.colorOverW * weights[i];
    }
    // Dividing by the interpolated 1/w undoes the division in ToScreen. Halfway between u 0 at w 1
    // and u 1 at w 3, this gives (1/6) / (2/3) = 0.25, not 0.5.
    return {uv / inverseW, color * (1.0f / inverseW), point};
}

} // namespace

void RasterizeTriangle(Texture2D& target, const Rect& viewport, const PixelBox& clip, const RasterVertex* corners,
                       const PixelFunction& shade, BlendMode blend) {
    ScreenTriangle triangle;
    if (!ToScreenTriangle(corners, viewport, triangle)) {
        return;
    }
    PixelBox box = Around(triangle, clip);
    float weights[3];
    for (int y = box.bottom; y < box.top; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            Vector2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (Covers(triangle, centre, weights)) {
                Color shaded = shade(Interpolate(triangle, weights, centre));
                target.SetPixel(x, y, Blend(shaded, target.GetPixel(x, y), blend));
            }
        }
    }
}

} // namespace engine
