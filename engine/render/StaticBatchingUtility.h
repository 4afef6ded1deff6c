#pragma once

namespace engine {

class GameObject;

// Combining the static meshes below an object into fewer draws. Nothing is drawn headlessly, so
// there is nothing to combine: the request is only logged.
class StaticBatchingUtility {
public:
    static void Combine(GameObject* root);
};

} // namespace engine
