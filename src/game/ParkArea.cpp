/*
 * Runs the check for a parked car once per frame until it succeeds. Update reads the hit counts
 * and the target kept by the ParkTriger objects, and either removes the bar, restarts the count or
 * lets Hold add the frame's time. Hold creates the bar when needed and announces success.
 */
#include "src/game/ParkArea.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "packages/eventhub/EventHub.h"

namespace parkgame {

void ParkArea::Describe(engine::TypeBuilder<ParkArea>& t) {
    t.field("Sides", &ParkArea::Sides)
        .field("center", &ParkArea::center)
        .field("time", &ParkArea::time)
        .field("completeTime", &ParkArea::completeTime)
        .field("progress", &ParkArea::progress)
        .field("succeed", &ParkArea::succeed)
        .field("ParkCompleteSendMessge", &ParkArea::ParkCompleteSendMessge)
        .field("targetSpeed", &ParkArea::targetSpeed);
}

void ParkArea::Update() {
    if (succeed) {
        return;
    }
    if (!center || center->hitCount <= 0 || !center->target) {
        DestroyBar();
        return;
    }
    targetSpeed = MeasureSpeed();
    // An edge touch or a speed of 0.1 or more restarts the count from zero; the bar object itself
    // stays.
    if (SideTouched() || targetSpeed >= kStillSpeed) {
        time = 0;
        progress = 0;
        return;
    }
    Hold();
}

bool ParkArea::SideTouched() const {
    return std::any_of(Sides.begin(), Sides.end(),
                       [](const engine::Ref<ParkTriger>& side) { return side && side->hitCount > 0; });
}

float ParkArea::MeasureSpeed() const {
    // The trigger's target is the cube, so the rigidbody is looked for on its parent. Without one
    // the speed counts as 0, which is still.
    engine::Transform* body = center->target->parent();
    engine::Rigidbody* rigidbody = body != nullptr ? body->GetComponent<engine::Rigidbody>() : nullptr;
    if (rigidbody == nullptr) {
        return 0;
    }
    engine::Vector3 velocity = rigidbody->velocity();
    // Vertical movement is left out, so a car bobbing in place still counts as still.
    velocity.y = 0;
    return glm::length(velocity);
}

void ParkArea::Hold() {
    if (!bar) {
        engine::Ref<engine::GameObject> made =
            engine::Object::Instantiate(engine::Resources::Load<engine::Template>("ParkInfo"));
        bar = made ? made->GetComponent<ParkInfo>() : nullptr;
    }
    time += engine::Time::deltaTime();
    if (bar) {
        bar->SetBar(progress);
    }
    if (time >= completeTime) {
        // Set before the messages go out; from then on Update returns at once, so success is
        // announced once.
        succeed = true;
        time = completeTime;
        progress = 1;
        DestroyBar();
        engine::GameObject* cube = center->target->gameObject();
        SendMessage("ParkOK", engine::Value(cube), engine::SendMessageOptions::DontRequireReceiver);
        eventhub::EventHub::Default()->PostNotification(this, ParkCompleteSendMessge);
        return;
    }
    // Reached only while time is below completeTime: 0.5 s of 2 s gives 0.25.
    progress = time / completeTime;
}

void ParkArea::DestroyBar() {
    if (bar) {
        engine::Object::Destroy(bar->gameObject());
        bar = nullptr;
    }
}

} // namespace parkgame
