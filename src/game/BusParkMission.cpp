/*
 * Runs a bus stop: Start thins out the waiting passengers at random, and ParkOK, called with the
 * parked car, sends them one by one along the route from its BusRoadInfo. NextPeople books itself
 * until the list is through, while Update watches for the last passenger to disappear and then
 * calls Finish, which removes the stop and posts the notification.
 */
#include "src/game/BusParkMission.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/platform/Random.h"
#include "packages/eventhub/EventHub.h"
#include "src/ui/UITween.h"

namespace parkgame {

void BusParkMission::Describe(engine::TypeBuilder<BusParkMission>& t) {
    t.field("list", &BusParkMission::list)
        .field("nowindex", &BusParkMission::nowindex)
        .field("detect", &BusParkMission::detect)
        .op("ParkOK", &BusParkMission::ParkOK)
        .op("NextPeople", &BusParkMission::NextPeople);
}

void BusParkMission::Start() {
    std::erase_if(list, [](const engine::Ref<DancePeople>& person) { return !person; });
    int removals = engine::Random::Range(3, 5);
    // At least one passenger stays, however few the stop holds.
    removals = std::min(removals, static_cast<int>(list.size()) - 1);
    for (int i = 0; i < removals; ++i) {
        int index = engine::Random::Range(0, static_cast<int>(list.size()));
        engine::Object::Destroy(list[static_cast<std::size_t>(index)]->gameObject());
        list.erase(list.begin() + index);
    }
}

void BusParkMission::ParkOK(engine::GameObject* obj) {
    if (detect) {
        return;
    }
    detect = true;
    info = obj != nullptr ? obj->GetComponent<BusRoadInfo>() : nullptr;
    // The marker is scaled to nothing but stays active, as Update and the delayed NextPeople still
    // have to run on it.
    transform()->setLocalScale(engine::Vector3(0, 0, 0));
    if (!info || info->list.size() < 2) {
        engine::Debug::LogError(gameObject()->name() + ": the car has no walking route to its door (" +
                                (obj != nullptr ? obj->name() : std::string("nothing")) +
                                "); the stop is done without boarding");
        Finish();
        return;
    }
    SendPerson();
    UITween::ShowTween("OpenBusDoor");
    Invoke("NextPeople", kBoardingInterval);
}

void BusParkMission::NextPeople() {
    ++nowindex;
    if (nowindex < static_cast<int>(list.size())) {
        SendPerson();
        Invoke("NextPeople", kBoardingInterval);
    }
}

void BusParkMission::SendPerson() {
    if (nowindex < static_cast<int>(list.size()) && list[static_cast<std::size_t>(nowindex)]) {
        list[static_cast<std::size_t>(nowindex)]->WalkToTarget(info->list);
    }
}

void BusParkMission::Update() {
    if (!detect || finished_) {
        return;
    }
    // Passengers not yet sent are still active and so keep the stop open. With an empty list
    // nobody waits, and the stop finishes at the next Update after ParkOK.
    bool waiting = std::any_of(list.begin(), list.end(), [](const engine::Ref<DancePeople>& person) {
        return person && person->gameObject()->activeSelf();
    });
    if (!waiting) {
        Finish();
    }
}

void BusParkMission::Finish() {
    // Set first so that an Update still to come cannot finish the stop and post the notification
    // again.
    finished_ = true;
    engine::Transform* stop = transform()->parent();
    engine::Object::Destroy(stop != nullptr ? stop->gameObject() : gameObject());
    UITween::HideTween("OpenBusDoor");
    eventhub::EventHub::Default()->PostNotification(this, "BusPeopleGoInOver");
}

} // namespace parkgame
