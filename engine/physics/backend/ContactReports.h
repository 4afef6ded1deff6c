#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Collision.h"

class btManifoldPoint;

namespace engine::physics {

class PhysicsScene;
struct ColliderSlot;

// The trigger and contact calls: which pairs of colliders touch, step by step, and the enter, stay and
// exit calls to the objects of both colliders and of their bodies. Pairs are ordered by the colliders'
// registration, so the calls come in the same order on every run.
//
// Every list is kept from step to step and the collisions handed to the calls are refilled, so that a
// steady step allocates nothing.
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
        // Seen from a: normals point from b towards a. They live in the contact list gathered with the
        // pair, which stays until the step after next.
        std::span<const ContactPoint> contacts;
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
    void Clear();

private:
    // Points of one pair that follow each other in the manifolds: one run, sorted as a whole.
    struct Run {
        Pair pair;
        std::size_t firstPoint = 0;
        std::size_t pointCount = 0;
    };
    struct RunKey {
        std::uint64_t first;
        std::uint64_t second;
        std::size_t run;
    };

    void Gather(PhysicsScene& scene);
    void AddTouch(ColliderSlot& a, ColliderSlot& b, const btManifoldPoint& point);
    void Announce(const Pair& pair);
    void Send(const Report& report);
    // The collision of the pair as `a` sees it, or as `b` does.
    static void Fill(Collision& collision, const Pair& pair, bool fromB);

    std::vector<Pair> pairs_;
    std::vector<ContactPoint> contacts_;
    // The lists of the step being gathered; between steps, those of the step before.
    std::vector<Pair> next_;
    std::vector<ContactPoint> nextContacts_;
    std::vector<Run> runs_;
    std::vector<RunKey> runOrder_;
    // The runs' points in the manifolds' order, each with its impulse on a.
    std::vector<ContactPoint> runPoints_;
    std::vector<Vector3> runImpulses_;
    std::vector<Report> exits_;
    std::vector<Report> enters_;
    std::vector<Report> stays_;
    Collision collision_{nullptr, {0, 0, 0}, {0, 0, 0}, {}};
    int sending_ = 0;
};

} // namespace engine::physics
