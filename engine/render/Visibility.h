#pragma once

namespace engine {

class Renderer;

// The cameras' visibility test, run at Stage::Visibility: every enabled renderer against every
// enabled camera, by culling mask, per-layer cull distance and view frustum. The lists it keeps are
// reused from frame to frame, so a frame without changes allocates nothing.
class Visibility {
public:
    static void Add(Renderer& renderer);
    // The renderer is seen no more; its object's behaviours hear of it at once when the object stays
    // active (the renderer alone was disabled or destroyed).
    static void Remove(Renderer& renderer);
    static void Run();
};

} // namespace engine
