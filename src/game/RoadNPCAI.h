#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "packages/spline/Spline.h"
#include "packages/spline/SplinePoint.h"

namespace parkgame {

// A pedestrian: walks its footpath from control point to control point, forward or backward, and far
// from the player becomes a ghost that only advances along the path.
class RoadNPCAI : public engine::Behaviour {
    ENGINE_COMPONENT(RoadNPCAI, engine::Behaviour)
public:
    engine::Ref<spline::Spline> path;
    // Where it starts, as a fraction of the path's length.
    float nowTF = 0;
    float speed = 3;
    // -1 walks backward.
    int dir = 1;
    bool isRun = true;
    float totleDistance = 0;
    float nowDistance = 0;
    bool isGhost = false;
    engine::Ref<engine::GameObject> peopleModel;
    engine::Ref<spline::SplinePoint> targetPoint;
    // Where it is, kept while a ghost too.
    engine::Vector3 nowPosition{0, 0, 0};
    engine::Vector3 vec3{0, 0, 0};
    double lastTime = 0;
    bool debug = false;

    static void Describe(engine::TypeBuilder<RoadNPCAI>& t);

    void FindNextTarget();
    engine::Vector3 GetNowPosition() const { return nowPosition; }
    void SetGhost(bool isOpen);
    void GhostMove();

    void Start() override;
    void Update() override;

private:
    // Walks up to `step` towards the target point, and on to the next one when close.
    void Walk(float step);
    void NextPoint();
    void FaceTarget();

    bool pathEndLogged_ = false;
};

} // namespace parkgame
