/*
 * Records the trigger and contact calls an object receives, so that tests can compare them in
 * order with a list of strings. Enter and exit calls become text, while stay calls only raise a
 * counter shared by triggers and contacts.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace physics_test {

// Writes down every trigger and contact call its object gets, as "TriggerEnter Other".
class ContactRecorder : public engine::Behaviour {
    ENGINE_COMPONENT(ContactRecorder, engine::Behaviour)
public:
    std::vector<std::string> calls;
    std::vector<engine::Collision> collisions;

    void OnTriggerEnter(engine::Collider* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider* other) override {
        // Stays repeat for as long as a touch lasts, so listing them would bury the enters and
        // exits.
        stays += 1;
        (void)other;
    }
    void OnTriggerExit(engine::Collider* other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        Note("CollisionEnter", collision.collider());
        // A copy is kept so that tests can read the collision after the call has returned. Exits
        // are not added here.
        collisions.push_back(collision);
    }
    void OnCollisionStay(const engine::Collision& collision) override {
        stays += 1;
        (void)collision;
    }
    void OnCollisionExit(const engine::Collision& collision) override { Note("CollisionExit", collision.collider()); }

    int stays = 0;

private:
    void Note(const std::string& call, engine::Collider* other) {
        calls.push_back(call + " " + (other != nullptr ? other->gameObject()->name() : std::string("null")));
    }
};

} // namespace physics_test
