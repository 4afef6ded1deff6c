#pragma once

#include <memory>

#include "engine/core/Types.h"
#include "engine/render/Shader.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

enum class PrimitiveMode { Triangles, Quads };

// Immediate drawing into the active render texture, on the CPU. Positions go through the model-view
// and projection matrices to clip space (-1..1) and then into the viewport; with no matrix loaded
// positions are in clip space. There is no depth test and no face culling. With no render texture
// active, drawing goes to the screen, which headless runs do not keep: it is dropped.
class Graphics {
public:
    static const std::shared_ptr<RenderTexture>& activeRenderTarget();
    // Also sets the viewport to the whole target.
    static void SetRenderTarget(std::shared_ptr<RenderTexture> target);

    // Fills the whole active target with `color`. There is no depth buffer to clear.
    static void Clear(bool clearDepth, bool clearColor, Color color);

    // Saves and restores both matrices. A pop with nothing saved is reported and changes nothing.
    static void PushMatrix();
    static void PopMatrix();
    // Positions from 0 to 1 cover the viewport on both axes, (0, 0) at the bottom left.
    static void LoadOrtho();
    // Positions in pixels of the viewport, (0, 0) at the bottom left.
    static void LoadPixelMatrix();
    static void LoadIdentity();
    static void MultMatrix(const Matrix4x4& matrix);
    // The rectangle of the target, in pixels from the bottom left, that clip space covers.
    static void Viewport(Rect pixelRect);

    // Vertices between Begin and End, drawn with the pass set by Material::SetPass. Each vertex takes
    // the texture coordinate and colour given last.
    static void Begin(PrimitiveMode mode);
    static void TexCoord2(float u, float v);
    static void VertexColor(Color color);
    static void Vertex3(float x, float y, float z);
    static void End();

    // Draws the texture over `rect` in the current matrices' coordinates with the material (its main
    // texture becomes `texture`), or alpha-blended when no material is given.
    static void DrawTexture(Rect rect, std::shared_ptr<Texture> texture, Material* material = nullptr);
    // Makes `target` active and covers it with `source` through the material (its main texture becomes
    // `source`), or copies it when no material is given. The matrices are kept.
    static void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> target,
                     Material* material = nullptr);

    // What Material::SetPass does: draws from now on shade with `pixels`.
    static void UsePass(PixelFunction pixels, BlendMode blend);
};

} // namespace engine
