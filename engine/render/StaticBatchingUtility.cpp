/*
 * Logs the request, with the root's name when there is a root, and changes no object.
 */
#include "engine/render/StaticBatchingUtility.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace engine {

void StaticBatchingUtility::Combine(GameObject* root) {
    Debug::Log("StaticBatchingUtility.Combine: nothing to combine in a headless run" +
               (root != nullptr ? " (" + root->name() + ")" : std::string()));
}

} // namespace engine
