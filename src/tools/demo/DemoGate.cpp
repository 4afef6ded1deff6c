/*
 * Logs each trigger entry and exit with the visitor's name, the gate's name and the time.
 */
#include "src/tools/demo/DemoGate.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace parkgame {

namespace {

// Prefers the rigidbody's object, so a vehicle built from several child colliders is reported
// under one name; a collider without a body goes by its own object.
std::string Who(engine::Collider* other) {
    engine::Rigidbody* body = other->attachedRigidbody();
    return body != nullptr ? body->gameObject()->name() : other->gameObject()->name();
}

} // namespace

void DemoGate::OnTriggerEnter(engine::Collider* other) {
    engine::Debug::Log(
        fmt::format("Demo: {} drove into {} at {:.2f} s", Who(other), gameObject()->name(), engine::Time::time()));
}

void DemoGate::OnTriggerExit(engine::Collider* other) {
    engine::Debug::Log(
        fmt::format("Demo: {} left {} at {:.2f} s", Who(other), gameObject()->name(), engine::Time::time()));
}

} // namespace parkgame
