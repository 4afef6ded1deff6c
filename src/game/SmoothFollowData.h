#pragma once

#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/core/Types.h"
#include "engine/physics/LayerMask.h"

namespace parkgame {

// A follow camera preset.
struct SmoothFollowData {
    std::string name = "Camera";
    float distance = 10;
    float height = 5;
    // Yaw and height follow rates, per second.
    float rotationDamping = 0;
    float heightDamping = 0;
    // Factor on distance and height.
    float distanceScale = 1;
    // Degrees added to the target's yaw.
    float angleOffset = 0;
    // Local position and Euler rotation of the inner camera.
    engine::Vector3 positionOffset{0, 0, 0};
    engine::Vector3 rotationOffset{0, 0, 0};
    // Keep the inner camera in front of walls on `cullLayer`.
    bool isDetectWall = false;
    engine::LayerMask cullLayer;

    static void Describe(engine::RecordBuilder<SmoothFollowData>& t) {
        t.field("name", &SmoothFollowData::name)
            .field("distance", &SmoothFollowData::distance)
            .field("height", &SmoothFollowData::height)
            .field("rotationDamping", &SmoothFollowData::rotationDamping)
            .field("heightDamping", &SmoothFollowData::heightDamping)
            .field("distanceScale", &SmoothFollowData::distanceScale)
            .field("angleOffset", &SmoothFollowData::angleOffset)
            .field("positionOffset", &SmoothFollowData::positionOffset)
            .field("rotationOffset", &SmoothFollowData::rotationOffset)
            .field("isDetectWall", &SmoothFollowData::isDetectWall)
            .field("cullLayer", &SmoothFollowData::cullLayer);
    }
};

} // namespace parkgame
