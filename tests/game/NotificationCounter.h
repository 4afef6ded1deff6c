/*
 * Gives tests a component that counts the BusPeopleGoInOver notifications posted to the event hub
 * and keeps the sender of each. Listen() creates and registers it in one step.
 */
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "packages/eventhub/EventHub.h"

namespace game_test {

// Counts the mission notifications that the game's missions post.
class NotificationCounter : public engine::Behaviour {
    ENGINE_COMPONENT(NotificationCounter, engine::Behaviour)
public:
    int busPeopleGoInOver = 0;
    std::vector<engine::Ref<engine::Component>> senders;

    void BusPeopleGoInOver(const eventhub::Notification& notification) {
        ++busPeopleGoInOver;
        senders.push_back(notification.sender);
    }
    // Listen() observes by this same name, so the two strings have to stay equal.
    static void Describe(engine::TypeBuilder<NotificationCounter>& t) {
        t.op("BusPeopleGoInOver", &NotificationCounter::BusPeopleGoInOver);
    }

    // Each call adds another counter on a new object, starting from 0.
    static NotificationCounter* Listen() {
        auto* counter = engine::GameObject::Create("Counter")->AddComponent<NotificationCounter>();
        eventhub::EventHub::Default()->AddObserver(counter, "BusPeopleGoInOver");
        return counter;
    }
};

} // namespace game_test
