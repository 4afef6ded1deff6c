#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"

namespace engine::physics {

class PhysicsScene;
struct ColliderSlot;

// The trigger and contact calls: which pairs of colliders touch, step by step, and the enter, stay and
// exit calls to the objects of both colliders and of their bodies. Pairs are ordered by the colliders'
// registration, so the calls come in the same order on every run.
class ContactReports {
public:
    enum class Phase { Enter, Stay, Exit };

    struct Pair {
        // Registration numbers, first below second; `a` is the collider with `first`.
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        // Its enter call was made, so it owes an exit call.
        bool announced = false;
        // Seen from a: normals point from b towards a.
        std::vector<ContactPoint> contacts;
        Vector3 impulseOnA{0, 0, 0};
        // b's velocity relative to a's, as the step began.
        Vector3 relativeVelocity{0, 0, 0};
    };

    struct Report {
        Phase phase;
        Pair pair;
    };

    // Compares what touches after this step with what touched before, and makes the calls.
    void Update(PhysicsScene& scene);
    // The collider leaves the scene: its pairs end, and the exit calls of the announced ones are
    // returned, to be made once it is gone.
    std::vector<Report> Forget(const ColliderSlot& slot);
    void Deliver(const std::vector<Report>& reports);
    void Clear() { pairs_.clear(); }

private:
    std::vector<Pair> Gather(PhysicsScene& scene) const;
    void Announce(const Pair& pair);
    void Send(const Report& report) const;

    std::vector<Pair> pairs_;
};

} // namespace engine::physics
