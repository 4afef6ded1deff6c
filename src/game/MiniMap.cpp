/*
 * Keeps one image marker per tracked point and moves them all each frame. Points enter through
 * AddPoint, called by the points themselves or by the sweep in Start, and leave through
 * RemovePoint, which also destroys the marker. FreashPoints turns world x and z into a map
 * position, pins the marker if asked, and then lets the player's marker scroll the map and turn
 * the center.
 */
#include "src/game/MiniMap.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/core/Vectors.h"
#include "engine/ui/Image.h"
#include "src/game/MiniMapPoint.h"

namespace parkgame {

namespace {
// Indexes into limits; the order must match the array's order in the scene data.
enum Limit { Top = 0, Bottom = 1, Left = 2, Right = 3 };
} // namespace

void MiniMap::Describe(engine::TypeBuilder<MiniMap>& t) {
    t.field("limits", &MiniMap::limits)
        .field("map", &MiniMap::map)
        .field("center", &MiniMap::center)
        .field("scale", &MiniMap::scale)
        .field("centeroffset", &MiniMap::centeroffset)
        .field("followPlayer", &MiniMap::followPlayer)
        .field("isAngleFollowPlayer", &MiniMap::isAngleFollowPlayer)
        .field("useRange", &MiniMap::useRange)
        .field("range", &MiniMap::range);
}

void MiniMap::Awake() {
    single = this;
    rectTransform = engine::RectTransform::Of(transform());
}

void MiniMap::Start() {
    // With both markers set, the range from the data is replaced by half their height difference:
    // y 300 and y 100 give 100.
    if (limits[Top] && limits[Bottom]) {
        range = (limits[Top]->position().y - limits[Bottom]->position().y) / 2;
    }
    // Points enabled before the map was there have not found it.
    for (MiniMapPoint* point : engine::Objects::FindObjectsOfType<MiniMapPoint>()) {
        if (point->isActiveAndEnabled()) {
            AddPoint(point);
        }
    }
}

bool MiniMap::Tracks(const MiniMapPoint* miniPoint) const {
    return std::any_of(points.begin(), points.end(),
                       [miniPoint](const engine::Ref<MiniMapPoint>& point) { return point.get() == miniPoint; });
}

void MiniMap::AddPoint(MiniMapPoint* miniPoint) {
    // A point may be offered several times, so one already tracked is turned away here and gets no
    // second marker.
    if (miniPoint == nullptr || !map || Tracks(miniPoint)) {
        return;
    }
    engine::Ref<engine::GameObject> marker = engine::GameObject::Create(miniPoint->gameObject()->name());
    engine::RectTransform* rect = engine::RectTransform::Require(*marker);
    rect->SetParent(map.get(), false);
    rect->setSizeDelta({miniPoint->width, miniPoint->height});
    rect->setLocalScale(engine::Vectors::one());
    auto* image = marker->AddComponent<engine::Image>();
    image->setSprite(miniPoint->pointSptite);
    image->color = miniPoint->uiColor;
    miniPoint->inMiniMapUI = image;
    points.emplace_back(miniPoint);
}

void MiniMap::RemovePoint(MiniMapPoint* miniPoint) {
    if (miniPoint == nullptr) {
        return;
    }
    if (miniPoint->inMiniMapUI) {
        Destroy(miniPoint->inMiniMapUI->gameObject());
        miniPoint->inMiniMapUI = nullptr;
    }
    std::erase_if(points, [miniPoint](const engine::Ref<MiniMapPoint>& point) { return point.get() == miniPoint; });
}

// Circle mode ignores the limits, and without a center it leaves the position alone. In the other
// mode each limit works by itself, so a missing one leaves that side open.
engine::Vector3 MiniMap::Pinned(engine::Vector3 position) const {
    if (useRange) {
        if (!center) {
            return position;
        }
        const engine::Vector3 middle = center->position();
        if (engine::Vectors::Distance(position, middle) <= range) {
            return position;
        }
        // Keeps the direction from the middle and shortens the distance to range: with the middle
        // at the origin and range 25, (30, 40, 0) becomes (15, 20, 0).
        return middle + engine::Vectors::Normalize(position - middle) * range;
    }
    if (limits[Top]) {
        position.y = std::min(position.y, limits[Top]->position().y);
    }
    if (limits[Bottom]) {
        position.y = std::max(position.y, limits[Bottom]->position().y);
    }
    if (limits[Left]) {
        position.x = std::max(position.x, limits[Left]->position().x);
    }
    if (limits[Right]) {
        position.x = std::min(position.x, limits[Right]->position().x);
    }
    return position;
}

void MiniMap::FreashPoints() {
    for (const engine::Ref<MiniMapPoint>& point : points) {
        // Skips points that are gone or whose marker is gone, as either would be dereferenced
        // below.
        if (!point || !point->inMiniMapUI) {
            continue;
        }
        engine::RectTransform* marker = engine::RectTransform::Of(point->inMiniMapUI->transform());
        const engine::Transform* tracked = point->transform();
        const engine::Vector3 world = tracked->position();
        // With scale 2 and offset (5, 5), world x 10 and z 20 land at (25, 45).
        marker->setAnchoredPosition(centeroffset + engine::Vector2(world.x, world.z) * scale);
        marker->setLocalEulerAngles({0, 0, -tracked->eulerAngles().y});
        if (point->alwaysShow) {
            // Pinning uses position rather than the anchored position, because the limits and the
            // center are compared by position too.
            marker->setPosition(Pinned(marker->position()));
        }
        if (point->type != MiniPointType::Player) {
            continue;
        }
        if (followPlayer && map) {
            // Moves the map opposite to the player's marker, so a marker at (25, 45) puts the map
            // at (-25, -45). This is read after pinning, so a pinned marker scrolls the map by its
            // pinned place.
            map->setAnchoredPosition(-marker->anchoredPosition());
        }
        if (isAngleFollowPlayer && center) {
            center->setLocalRotation(engine::Rotation::Inverse(marker->localRotation()));
        }
    }
}

} // namespace parkgame
