#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace parkgame {

class MiniMapPoint;

// The minimap: a marker for every tracked object, placed by its world x and z, turned by its yaw,
// and kept on the map's border (or on a circle) while outside. It scrolls and turns with the player.
class MiniMap : public engine::Behaviour {
    ENGINE_COMPONENT(MiniMap, engine::Behaviour)
public:
    std::vector<engine::Ref<MiniMapPoint>> points;
    // Border markers: top, bottom, left, right.
    std::array<engine::Ref<engine::Transform>, 4> limits;
    engine::Ref<engine::RectTransform> map;
    engine::Ref<engine::RectTransform> center;
    // Map units per world unit.
    float scale = 1;
    // Map position of the world's origin.
    engine::Vector2 centeroffset{0, 0};
    bool followPlayer = false;
    bool isAngleFollowPlayer = false;
    bool useRange = false;
    float range = 1;
    engine::Ref<engine::RectTransform> rectTransform;
    // The map made last; empty once it is gone.
    static inline engine::Ref<MiniMap> single;

    static void Describe(engine::TypeBuilder<MiniMap>& t);

    void AddPoint(MiniMapPoint* miniPoint);
    void RemovePoint(MiniMapPoint* miniPoint);
    void FreashPoints();

    void Awake() override;
    void Start() override;
    void Update() override { FreashPoints(); }

private:
    bool Tracks(const MiniMapPoint* miniPoint) const;
    engine::Vector3 Pinned(engine::Vector3 position) const;
};

} // namespace parkgame
