/*
 * Fills the paths with agents once, at the start, and from then on revisits them in turns. The
 * splines must be collected first, as both creation passes read those lists. Each frame advances
 * the shared TrafficClock and then visits some agents of either list, moving ghosts along and
 * switching agents between ghost and full form by their distance to the player. `detectTimes` thus
 * bounds the work per frame, however many agents there are.
 */
#include "src/game/TrafficCtrlCenter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/log/Debug.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "src/game/AICar.h"
#include "src/game/HorizontalDistance.h"
#include "src/game/RoadNPCAI.h"
#include "src/game/TrafficClock.h"
#include "src/shell/TimeManager.h"

namespace parkgame {

namespace {

void CollectSplines(engine::Transform* root, std::vector<engine::Ref<spline::Spline>>& into) {
    into.clear();
    if (root == nullptr) {
        return;
    }
    for (spline::Spline* path : root->GetComponentsInChildren<spline::Spline>(true)) {
        // Refreshed once and then left alone, so later changes to the spline aren't picked up
        // automatically.
        path->Refresh();
        path->autoRefresh = false;
        path->autoRefreshLength = false;
        path->autoRefreshOrientation = false;
        into.emplace_back(path);
    }
}

// An agent of a random template, made where it will stand on its path, so that it is nowhere else
// before it starts.
template <class Agent>
Agent* Spawn(const std::vector<std::shared_ptr<engine::Template>>& prefabs, spline::Spline& path, float parameter,
             engine::Transform* parent) {
    if (prefabs.empty()) {
        return nullptr;
    }
    // The integer range must leave out its upper bound, or the index could pass the end.
    const auto& prefab = prefabs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(prefabs.size())))];
    engine::Ref<engine::GameObject> made =
        engine::Object::Instantiate(prefab, path.PositionAt(parameter), path.OrientationAt(parameter), parent);
    Agent* agent = made ? made->GetComponent<Agent>() : nullptr;
    if (agent != nullptr) {
        agent->nowTF = parameter;
        agent->path = &path;
    }
    return agent;
}

} // namespace

void TrafficCtrlCenter::Describe(engine::TypeBuilder<TrafficCtrlCenter>& t) {
    t.field("carPrefabs", &TrafficCtrlCenter::carPrefabs)
        .field("peoplePrefabs", &TrafficCtrlCenter::peoplePrefabs)
        .field("playerTarget", &TrafficCtrlCenter::playerTarget)
        .field("creatCarDistance", &TrafficCtrlCenter::creatCarDistance)
        .field("creatPeopleDistance", &TrafficCtrlCenter::creatPeopleDistance)
        .field("detectTimes", &TrafficCtrlCenter::detectTimes)
        .op("FreashActiveArea", &TrafficCtrlCenter::FreashActiveArea);
}

// Truncation goes towards zero, so x = 200 gives area 1, while 100 and -100 both give 0.
engine::Vector2 TrafficCtrlCenter::GetArea(engine::Vector3 position) {
    return {static_cast<float>(engine::Math::Truncate(position.x / kAreaSize)),
            static_cast<float>(engine::Math::Truncate(position.z / kAreaSize))};
}

void TrafficCtrlCenter::FreashActiveArea() {
    if (!playerTarget) {
        return;
    }
    activeAreas.clear();
    activeAreas.push_back(GetArea(playerTarget->position()));
}

// Exact comparison works for areas made by GetArea, whose parts are whole numbers.
bool TrafficCtrlCenter::DetectIsInActiveArea(engine::Vector2 area) const {
    return std::find(activeAreas.begin(), activeAreas.end(), area) != activeAreas.end();
}

bool TrafficCtrlCenter::DetectIsInArea(engine::Vector3 position, float distance) const {
    return playerTarget && HorizontalDistance(position, playerTarget->position()) < distance;
}

// Starts one spacing in and stops at the end: length 35 with spacing 10 gives about 0.29, 0.57 and
// 0.86, and a path shorter than the spacing gives none. The guard also keeps a zero spacing from
// looping for ever.
std::vector<float> TrafficCtrlCenter::SpawnParameters(float length, float spacing) {
    std::vector<float> parameters;
    if (length <= 0 || spacing <= 0) {
        return parameters;
    }
    for (int k = 1;; ++k) {
        const float parameter = static_cast<float>(k) * spacing / length;
        if (parameter > 1) {
            return parameters;
        }
        parameters.push_back(parameter);
    }
}

void TrafficCtrlCenter::Start() {
    CollectPaths();
    CreateCars();
    CreatePeople();
}

void TrafficCtrlCenter::CollectPaths() {
    CollectSplines(transform()->Find("CarPath"), roadList);
    CollectSplines(transform()->Find("WalkPath"), walkList);
}

void TrafficCtrlCenter::CreateCars() {
    for (const engine::Ref<spline::Spline>& road : roadList) {
        for (float parameter : SpawnParameters(road->length(), creatCarDistance)) {
            AICar* car = Spawn<AICar>(carPrefabs, *road, parameter, transform());
            // Null means no template, or one without the component; creation then stops for the
            // remaining roads too.
            if (car == nullptr) {
                return;
            }
            cars.emplace_back(car);
        }
    }
}

void TrafficCtrlCenter::CreatePeople() {
    for (const engine::Ref<spline::Spline>& footpath : walkList) {
        for (float parameter : SpawnParameters(footpath->length(), creatPeopleDistance)) {
            RoadNPCAI* walker = Spawn<RoadNPCAI>(peoplePrefabs, *footpath, parameter, transform());
            if (walker == nullptr) {
                return;
            }
            // The values 51 to 99 pass, so about 49 walkers in 100 get the direction -1.
            if (engine::Random::Range(0, 100) > 50) {
                walker->dir = -1;
            }
            peoples.emplace_back(walker);
        }
    }
}

void TrafficCtrlCenter::Update() {
    if (TimeManager::scale() <= 0) {
        return;
    }
    // Comes before the player test and the visits: the clock runs even without a player, and the
    // visits see a time that includes this frame.
    TrafficClock::Advance(engine::Time::frameCount(), engine::Time::unscaledDeltaTime());
    if (!playerTarget) {
        if (!noPlayerLogged_) {
            noPlayerLogged_ = true;
            engine::Debug::LogWarning("The traffic centre has no player; it visits no agent", this);
        }
        return;
    }
    Visit(peoples, nowdetect, kPeopleRange);
    Visit(cars, nowCarDetect, kCarRange);
}

namespace {
// Where the centre judges an agent: a ghost by its place on its path, since its object stands still.
engine::Vector3 JudgedPosition(const RoadNPCAI& walker) {
    return walker.GetNowPosition();
}
engine::Vector3 JudgedPosition(const AICar& car) {
    return car.isGhost ? car.NowPosition() : car.transform()->position();
}
} // namespace

// The cursor carries on where the last frame stopped: from 0, 12 agents at 5 visits give 1 to 5, 6
// to 10, then 11 and 0 to 3. Capping at the count avoids visiting an agent twice in a frame and,
// with an empty list, a modulo by zero.
template <class Agent>
void TrafficCtrlCenter::Visit(std::vector<engine::Ref<Agent>>& agents, int& cursor, float range) {
    const int count = static_cast<int>(agents.size());
    for (int visit = 0; visit < std::min(detectTimes, count); ++visit) {
        cursor = (cursor + 1) % count;
        Agent* agent = agents[static_cast<std::size_t>(cursor)].get();
        if (agent == nullptr) {
            continue;
        }
        // Moved before the distance test, so that the test sees the ghost's new place.
        if (agent->isGhost) {
            agent->GhostMove();
        }
        const bool near = DetectIsInArea(JudgedPosition(*agent), range);
        // Equal values mean a mismatch, near but a ghost or far but not one, so SetGhost is called
        // only on a change.
        if (near == agent->isGhost) {
            agent->SetGhost(!near);
        }
    }
}

} // namespace parkgame
