#pragma once

#include <cstdint>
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

    // The points, push and velocities of a pair that is not a trigger pair.
    struct Details {
        std::uint32_t firstContact = 0;
        std::uint32_t contactCount = 0;
        Vector3 impulseOnA{0, 0, 0};
        // b's velocity relative to a's, as the step began.
        Vector3 relativeVelocity{0, 0, 0};
    };

    struct Pair {
        static constexpr std::uint32_t kNoDetails = ~0u;

        // Registration numbers, first below second; `a` is the collider with `first`.
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        // Where its details are in the lists gathered with it; trigger pairs have none.
        std::uint32_t details = kNoDetails;
        bool trigger = false;
        // Its enter call was made, so it owes an exit call.
        bool announced = false;
        // One of its colliders left the scene and made the exit call: it is over, though it stays
        // listed until the next step, so that the places of the calls still to come hold.
        bool forgotten = false;
        // Whether a component on either side answered the pair's calls when it was gathered.
        bool heard = true;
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
    // What the pairs' `heard` was worked out from: the world's count of component changes and the
    // scene's count of colliders joining and leaving bodies. While both stand, it holds.
    struct HearingStamp {
        std::uint64_t components = ~std::uint64_t{0};
        std::uint64_t attachments = 0;
        bool operator==(const HearingStamp& other) const = default;
    };
    // What one gathering found: the pairs in order, and the details and points of those that are
    // not triggers. Seen from a: normals point from b towards a.
    struct Lists {
        std::vector<Pair> pairs;
        std::vector<Details> details;
        std::vector<ContactPoint> contacts;
        HearingStamp heardAt;
        void clear();
    };
    // Points of one pair that follow each other in the manifolds: one run, sorted as a whole.
    struct Run {
        ColliderSlot* first = nullptr;
        ColliderSlot* second = nullptr;
        std::uint32_t firstPoint = 0;
        std::uint32_t pointCount = 0;
    };
    struct RunKey {
        std::uint64_t first;
        std::uint64_t second;
        std::uint32_t run;
    };

    void Gather(PhysicsScene& scene);
    void AddTouch(ColliderSlot& a, ColliderSlot& b, const btManifoldPoint& point);
    // Turns the sorted runs into the gathered pairs, one for the runs of each pair of colliders.
    void CollectPairs();
    void AddPoints(const Run& run);
    static bool Deliverable(Phase phase, const Pair& pair);
    static HearingStamp StampOf(const PhysicsScene& scene);
    // Leaves out the stay and exit calls of pairs no one hears while the lists' stamp still holds.
    void DeliverEach(Phase phase, Lists& lists, const std::vector<std::uint32_t>& places, const PhysicsScene& scene);
    void Send(Phase phase, const Pair& pair, const Lists& lists);
    // The collision of the pair as `a` sees it, or as `b` does.
    static void Fill(Collision& collision, const Pair& pair, const Lists& lists, bool fromB);

    // The pairs of the last step, whose calls were made.
    Lists current_;
    // The lists of the step being gathered; between steps, those of the step before.
    Lists gathered_;
    std::vector<Run> runs_;
    // The runs in the manifolds' order, this step's and the step before's, and sorted by pair.
    std::vector<RunKey> runKeys_;
    std::vector<RunKey> previousRunKeys_;
    std::vector<RunKey> runOrder_;
    // The runs' points in the manifolds' order, each with its impulse on a.
    std::vector<ContactPoint> runPoints_;
    std::vector<Vector3> runImpulses_;
    // Places in the lists of the pairs whose calls are due: exits in the lists of the step before.
    std::vector<std::uint32_t> exits_;
    std::vector<std::uint32_t> enters_;
    std::vector<std::uint32_t> stays_;
    Collision collision_{nullptr, {0, 0, 0}, {0, 0, 0}, {}};
    int sending_ = 0;
};

} // namespace engine::physics
