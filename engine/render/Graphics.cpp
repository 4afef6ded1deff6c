/*
 * Collects vertices between Begin and End, moves them to clip space and rasterizes them into the
 * active target's colour buffer. All calls share one state: target, viewport, matrices, pass, and
 * current coordinate and colour, which last until replaced or reset. A draw therefore needs
 * SetRenderTarget, then any viewport and matrices, then a pass, then the vertices. DrawTexture and
 * Blit are built on these same calls and change the shared state as they go.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// Both start as identity, which leaves positions in clip space.
struct Matrices {
    Matrix4x4 projection{1};
    Matrix4x4 modelView{1};
};

struct GraphicsState {
    std::shared_ptr<RenderTexture> target;
    Rect viewport{0, 0, 0, 0};
    Matrices matrices;
    // The stack behind PushMatrix and PopMatrix; each entry holds both matrices.
    std::vector<Matrices> saved;
    // Empty until a pass is set, which End checks before drawing.
    PixelFunction pixels;
    BlendMode blend = BlendMode::Opaque;
    bool drawing = false;
    PrimitiveMode mode = PrimitiveMode::Quads;
    Vector2 texCoord{0, 0};
    Color color = Color::white();
    // Already in clip space, since Vertex3 transforms each position as it arrives.
    std::vector<RasterVertex> vertices;
};

GraphicsState& State() {
    static GraphicsState state;
    return state;
}

// Without a target the screen's size stands in, so the viewport and pixel matrix keep sensible
// dimensions even though nothing is drawn.
Rect WholeTarget(const std::shared_ptr<RenderTexture>& target) {
    if (target) {
        return {0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())};
    }
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Rounds outwards so that partly covered pixels are included, then limits the box to the texture
// so that no pixel outside it is written. A viewport from -3 to 20.2 on a texture 64 wide gives 0
// to 21.
PixelBox ClipBox(const Rect& viewport, const Texture2D& target) {
    return {std::max(0, static_cast<int>(std::floor(viewport.xMin()))),
            std::max(0, static_cast<int>(std::floor(viewport.yMin()))),
            std::min(target.width(), static_cast<int>(std::ceil(viewport.xMax()))),
            std::min(target.height(), static_cast<int>(std::ceil(viewport.yMax())))};
}

// The caller must make sure there is a target. Vertices left over after the last whole shape are
// skipped by the loop bounds.
void DrawVertices(GraphicsState& state) {
    Texture2D& pixels = state.target->colorBuffer();
    PixelBox clip = ClipBox(state.viewport, pixels);
    const std::vector<RasterVertex>& vertices = state.vertices;
    if (state.mode == PrimitiveMode::Triangles) {
        for (std::size_t i = 0; i + 3 <= vertices.size(); i += 3) {
            RasterizeTriangle(pixels, state.viewport, clip, &vertices[i], state.pixels, state.blend);
        }
        return;
    }
    for (std::size_t i = 0; i + 4 <= vertices.size(); i += 4) {
        // A quad is split along its first and third corners, into triangles 0, 1, 2 and 0, 2, 3,
        // so its corners must be given in order around the edge.
        RasterVertex second[3] = {vertices[i], vertices[i + 2], vertices[i + 3]};
        RasterizeTriangle(pixels, state.viewport, clip, &vertices[i], state.pixels, state.blend);
        RasterizeTriangle(pixels, state.viewport, clip, second, state.pixels, state.blend);
    }
}

// The materials of drawing without one; the texture they are given is let go after the draw.
Material& DefaultMaterial(std::string_view shader) {
    // Made on first use rather than at start-up, so the lookup does not depend on the shader
    // registrations having been constructed earlier.
    static Material transparent(Shader::Find("Unlit/Transparent"));
    static Material copy(Shader::Find("Hidden/BlitCopy"));
    return shader == "Hidden/BlitCopy" ? copy : transparent;
}

// Makes the material, with `texture` as its main texture, the pass to draw with.
bool SetTexturedPass(std::shared_ptr<Texture> texture, Material& material) {
    // The texture goes in before SetPass because the built-in shaders copy it into their pixel
    // function when that is made.
    material.setMainTexture(std::move(texture));
    if (!material.SetPass(0)) {
        return false;
    }
    // Otherwise a colour left from earlier drawing would tint shaders that multiply by the vertex
    // colour.
    Graphics::VertexColor(Color::white());
    return true;
}

void DrawQuad(Rect rect) {
    Graphics::Begin(PrimitiveMode::Quads);
    Graphics::TexCoord2(0, 0);
    Graphics::Vertex3(rect.xMin(), rect.yMin(), 0);
    Graphics::TexCoord2(1, 0);
    Graphics::Vertex3(rect.xMax(), rect.yMin(), 0);
    Graphics::TexCoord2(1, 1);
    Graphics::Vertex3(rect.xMax(), rect.yMax(), 0);
    Graphics::TexCoord2(0, 1);
    Graphics::Vertex3(rect.xMin(), rect.yMax(), 0);
    Graphics::End();
}

void DrawTextured(Rect rect, std::shared_ptr<Texture> texture, Material& material) {
    if (SetTexturedPass(std::move(texture), material)) {
        DrawQuad(rect);
    }
}

// A blit covers the whole target: a shader that can shade it in one go does, else the quad is drawn.
void BlitThrough(std::shared_ptr<Texture> source, Material& material) {
    if (!SetTexturedPass(std::move(source), material)) {
        return;
    }
    const auto& target = State().target;
    if (target && material.shader()->ShadeWholeTarget(material, target->colorBuffer())) {
        return;
    }
    // The caller's matrices are put back afterwards. The unit quad fills the target because Blit
    // has just set the viewport to all of it.
    Graphics::PushMatrix();
    Graphics::LoadOrtho();
    DrawQuad(Rect(0, 0, 1, 1));
    Graphics::PopMatrix();
}

// Replaces everything at once, which also releases the target and the pixel function, and empties
// the matrix stack.
const SystemRegistration forgetOnReset(Stage::Reset, 0, [] { State() = GraphicsState(); });

} // namespace

const std::shared_ptr<RenderTexture>& Graphics::activeRenderTarget() {
    return State().target;
}

// Replaces any custom viewport, so Viewport has to be called after this.
void Graphics::SetRenderTarget(std::shared_ptr<RenderTexture> target) {
    GraphicsState& state = State();
    state.target = std::move(target);
    state.viewport = WholeTarget(state.target);
}

// Fills every pixel, whatever the viewport.
void Graphics::Clear(bool, bool clearColor, Color color) {
    GraphicsState& state = State();
    if (!clearColor || !state.target) {
        return;
    }
    std::ranges::fill(state.target->colorBuffer().pixels32(), Color32::From(color));
}

void Graphics::PushMatrix() {
    GraphicsState& state = State();
    state.saved.push_back(state.matrices);
}

void Graphics::PopMatrix() {
    GraphicsState& state = State();
    if (state.saved.empty()) {
        Debug::LogError("PopMatrix: no matrices were pushed");
        return;
    }
    state.matrices = state.saved.back();
    state.saved.pop_back();
}

// Maps 0.25 to -0.5 in clip space. The model-view matrix is replaced too, so earlier MultMatrix
// calls no longer count.
void Graphics::LoadOrtho() {
    State().matrices = Matrices{glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f), Matrix4x4(1)};
}

// Takes the viewport's size at the time of the call, so load it again after changing the viewport.
// In one 200 wide, x = 50 maps to -0.5.
void Graphics::LoadPixelMatrix() {
    const Rect& viewport = State().viewport;
    State().matrices = Matrices{glm::ortho(0.0f, viewport.width, 0.0f, viewport.height, -1.0f, 100.0f), Matrix4x4(1)};
}

void Graphics::LoadIdentity() {
    State().matrices.modelView = Matrix4x4(1);
}

// Multiplies on the right, so the matrix given last acts on positions first: moving by 10 and then
// scaling by 2 takes x = 3 to 3 * 2 + 10 = 16.
void Graphics::MultMatrix(const Matrix4x4& matrix) {
    State().matrices.modelView *= matrix;
}

void Graphics::Viewport(Rect pixelRect) {
    State().viewport = pixelRect;
}

// Drops vertices left from an unfinished shape; the current coordinate and colour carry over.
void Graphics::Begin(PrimitiveMode mode) {
    GraphicsState& state = State();
    state.drawing = true;
    state.mode = mode;
    state.vertices.clear();
}

void Graphics::TexCoord2(float u, float v) {
    State().texCoord = {u, v};
}

void Graphics::VertexColor(Color color) {
    State().color = color;
}

void Graphics::Vertex3(float x, float y, float z) {
    GraphicsState& state = State();
    if (!state.drawing) {
        Debug::LogError("Vertex3: called outside Begin and End");
        return;
    }
    // Transformed at once, so a matrix changed before End affects only the vertices that follow.
    Vector4 clip = state.matrices.projection * state.matrices.modelView * Vector4(x, y, z, 1);
    state.vertices.push_back(RasterVertex{clip, state.texCoord, state.color});
}

void Graphics::End() {
    GraphicsState& state = State();
    if (!state.drawing) {
        Debug::LogError("End: called without Begin");
        return;
    }
    // Closed before the checks below, so a failed End does not leave drawing open.
    state.drawing = false;
    if (!state.pixels) {
        Debug::LogError("End: no pass is set; call SetPass on a material first");
        return;
    }
    // Six vertices in quad mode leave 6 % 4 = 2 over: the first four are drawn and the two are
    // reported.
    std::size_t corners = state.mode == PrimitiveMode::Quads ? 4 : 3;
    if (state.vertices.size() % corners != 0) {
        Debug::LogError("End: " + std::to_string(state.vertices.size() % corners) +
                        " vertices after the last whole shape were left out");
    }
    if (state.target) {
        DrawVertices(state);
    }
    state.vertices.clear();
}

void Graphics::DrawTexture(Rect rect, std::shared_ptr<Texture> texture, Material* material) {
    if (material != nullptr) {
        DrawTextured(rect, std::move(texture), *material);
        return;
    }
    Material& fallback = DefaultMaterial("Unlit/Transparent");
    DrawTextured(rect, std::move(texture), fallback);
    fallback.setMainTexture(nullptr);
}

void Graphics::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> target, Material* material) {
    if (!source) {
        Debug::LogError("Blit: no source texture");
        return;
    }
    if (source == target) {
        // Reading the pixels being written would smear them; read a copy.
        auto copy = std::make_shared<Texture2D>(target->colorBuffer());
        // The copy is made from the colour buffer, so the render texture's own sampling settings
        // are carried over to it.
        copy->filterMode = target->filterMode;
        copy->wrapMode = target->wrapMode;
        source = copy;
    }
    // Must follow the comparison above, as `target` is moved from here, and precede the draw,
    // which reads the active target and viewport.
    SetRenderTarget(std::move(target));
    if (material != nullptr) {
        BlitThrough(std::move(source), *material);
        return;
    }
    Material& copy = DefaultMaterial("Hidden/BlitCopy");
    BlitThrough(std::move(source), copy);
    copy.setMainTexture(nullptr);
}

// Read at End, so a pass set between Begin and End applies to all the vertices of that batch.
void Graphics::UsePass(PixelFunction pixels, BlendMode blend) {
    GraphicsState& state = State();
    state.pixels = std::move(pixels);
    state.blend = blend;
}

} // namespace engine
