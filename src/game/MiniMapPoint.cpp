/*
 * Reports the point to the current minimap when it is enabled and takes it off when disabled.
 * Start offers it again, for a map that was not there yet at OnEnable; AddPoint ignores a point it
 * already tracks.
 */
#include "src/game/MiniMapPoint.h"

#include "src/game/MiniMap.h"

namespace parkgame {

void MiniMapPoint::Describe(engine::TypeBuilder<MiniMapPoint>& t) {
    t.field("type", &MiniMapPoint::type)
        .field("pointSptite", &MiniMapPoint::pointSptite)
        .field("uiColor", &MiniMapPoint::uiColor)
        .field("alwaysShow", &MiniMapPoint::alwaysShow)
        .field("width", &MiniMapPoint::width)
        .field("height", &MiniMapPoint::height);
}

void MiniMapPoint::Start() {
    if (MiniMap::single) {
        MiniMap::single->AddPoint(this);
    }
}

void MiniMapPoint::OnEnable() {
    if (MiniMap::single) {
        MiniMap::single->AddPoint(this);
    }
}

void MiniMapPoint::OnDisable() {
    if (MiniMap::single) {
        MiniMap::single->RemovePoint(this);
    }
}

} // namespace parkgame
