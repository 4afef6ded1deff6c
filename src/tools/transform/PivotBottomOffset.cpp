/*
 * Measures the lowest mesh vertex and moves the object up or down with the result. CaculateOffset
 * has to run first, because the move operations use the stored `offset` and `lowest`, which start
 * at 0. They all go through MoveTargetOffset, which leaves the move itself to a TransformAdjust
 * component.
 */
#include "src/tools/transform/PivotBottomOffset.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/MeshFilter.h"
#include "src/tools/transform/TransformAdjust.h"

namespace parkgame {

void PivotBottomOffset::Describe(engine::TypeBuilder<PivotBottomOffset>& t) {
    t.field("offset", &PivotBottomOffset::offset).field("lowest", &PivotBottomOffset::lowest);
    t.op("CaculateOffset", &PivotBottomOffset::CaculateOffset)
        .op("MoveOffset", &PivotBottomOffset::MoveOffset)
        .op("MoveLower", &PivotBottomOffset::MoveLower)
        .op("SetGroudPosition", &PivotBottomOffset::SetGroudPosition)
        .op("MoveTargetOffset", &PivotBottomOffset::MoveTargetOffset);
}

void PivotBottomOffset::CaculateOffset() {
    const auto* filter = GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    if (mesh == nullptr || mesh->vertices().empty()) {
        engine::Debug::LogWarning(gameObject()->name() + ": no mesh vertices to find the lowest point of",
                                  gameObject());
        return;
    }
    // Starts at the largest float so that the first vertex replaces it; the check above guarantees
    // there is one.
    lowest = std::numeric_limits<float>::max();
    for (const engine::Vector3& vertex : mesh->vertices()) {
        lowest = std::min(lowest, vertex.y);
    }
    offset = transform()->position().y - lowest;
}

void PivotBottomOffset::MoveOffset() {
    MoveTargetOffset(offset);
}

void PivotBottomOffset::MoveLower() {
    MoveTargetOffset(lowest);
}

void PivotBottomOffset::SetGroudPosition() {
    // Brings the pivot to height -lowest. At height 3 with lowest -1 the move is -3 + 1 = -2,
    // which ends at 1; a second run moves by 0.
    MoveTargetOffset(-transform()->position().y - lowest);
}

void PivotBottomOffset::MoveTargetOffset(float targetOffset) {
    // An existing component is reused and its settings are overwritten; an added one stays on the
    // object.
    auto* adjust = GetComponent<TransformAdjust>();
    if (adjust == nullptr) {
        adjust = gameObject()->AddComponent<TransformAdjust>();
    }
    adjust->targetSpace = TransformAdjustSpace::World;
    adjust->targetProperties = TransformProperties::Position;
    adjust->targetCaculation = TransformAdjustCalculation::Addition;
    adjust->adjustValue = {0, targetOffset, 0};
    adjust->Adjust();
}

} // namespace parkgame
