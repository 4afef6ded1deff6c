/*
 * Hands a per-layer table of cull distances to the camera on the same object, and can fill that
 * table from the camera's far clip distance. Without a camera nothing happens.
 */
#include "src/game/CameraCullByDistanceWithLayer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace parkgame {

void CameraCullByDistanceWithLayer::Describe(engine::TypeBuilder<CameraCullByDistanceWithLayer>& t) {
    t.field("layerName", &CameraCullByDistanceWithLayer::layerName)
        .field("cullDistance", &CameraCullByDistanceWithLayer::cullDistance)
        .op("ApplyConfugration", &CameraCullByDistanceWithLayer::ApplyConfugration)
        .op("DefaultData", &CameraCullByDistanceWithLayer::DefaultData)
        .op("FreashData", &CameraCullByDistanceWithLayer::FreashData);
}

void CameraCullByDistanceWithLayer::ApplyConfugration() {
    if (auto* camera = GetComponent<engine::Camera>()) {
        camera->layerCullDistances = cullDistance;
    }
}

// Overwrites entries that were already set, and changes just the table: the camera sees it after
// ApplyConfugration.
void CameraCullByDistanceWithLayer::DefaultData() {
    if (auto* camera = GetComponent<engine::Camera>()) {
        cullDistance.fill(camera->farClipPlane);
    }
}

void CameraCullByDistanceWithLayer::FreashData() {
    auto* camera = GetComponent<engine::Camera>();
    if (camera == nullptr) {
        return;
    }
    for (float& distance : cullDistance) {
        // Zero or less counts as not set: with a far clip of 500, entries 0 and 80 become 500 and
        // 80.
        if (distance <= 0) {
            distance = camera->farClipPlane;
        }
    }
}

} // namespace parkgame
