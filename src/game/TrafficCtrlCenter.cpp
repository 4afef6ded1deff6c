#include "src/game/TrafficCtrlCenter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/log/Debug.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "src/game/AICar.h"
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
        path->Refresh();
        path->autoRefresh = false;
        path->autoRefreshLength = false;
        path->autoRefreshOrientation = false;
        into.emplace_back(path);
    }
}

template <class Agent>
Agent* Spawn(const std::vector<std::shared_ptr<engine::Template>>& prefabs, engine::Transform* parent) {
    if (prefabs.empty()) {
        return nullptr;
    }
    const auto& prefab = prefabs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(prefabs.size())))];
    engine::Ref<engine::GameObject> made = engine::Object::Instantiate(prefab, parent, false);
    return made ? made->GetComponent<Agent>() : nullptr;
}

float HorizontalDistance(engine::Vector3 a, engine::Vector3 b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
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

bool TrafficCtrlCenter::DetectIsInActiveArea(engine::Vector2 area) const {
    return std::find(activeAreas.begin(), activeAreas.end(), area) != activeAreas.end();
}

bool TrafficCtrlCenter::DetectIsInArea(engine::Vector3 position, float distance) const {
    return playerTarget && HorizontalDistance(position, playerTarget->position()) < distance;
}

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
            AICar* car = Spawn<AICar>(carPrefabs, transform());
            if (car == nullptr) {
                return;
            }
            car->nowTF = parameter;
            car->path = road;
            cars.emplace_back(car);
        }
    }
}

void TrafficCtrlCenter::CreatePeople() {
    for (const engine::Ref<spline::Spline>& footpath : walkList) {
        for (float parameter : SpawnParameters(footpath->length(), creatPeopleDistance)) {
            RoadNPCAI* walker = Spawn<RoadNPCAI>(peoplePrefabs, transform());
            if (walker == nullptr) {
                return;
            }
            walker->nowTF = parameter;
            walker->path = footpath;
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
    TrafficClock::Advance(engine::Time::frameCount(), engine::Time::unscaledDeltaTime());
    if (!playerTarget) {
        if (!noPlayerLogged_) {
            noPlayerLogged_ = true;
            engine::Debug::LogWarning("The traffic centre has no player; it visits no agent", this);
        }
        return;
    }
    VisitPeople();
    VisitCars();
}

void TrafficCtrlCenter::VisitPeople() {
    const int count = static_cast<int>(peoples.size());
    for (int visit = 0; visit < std::min(detectTimes, count); ++visit) {
        nowdetect = (nowdetect + 1) % count;
        RoadNPCAI* walker = peoples[static_cast<std::size_t>(nowdetect)].get();
        if (walker == nullptr) {
            continue;
        }
        if (walker->isGhost) {
            walker->GhostMove();
        }
        const bool near = DetectIsInArea(walker->GetNowPosition(), kPeopleRange);
        if (near == walker->isGhost) {
            walker->SetGhost(!near);
        }
    }
}

void TrafficCtrlCenter::VisitCars() {
    const int count = static_cast<int>(cars.size());
    for (int visit = 0; visit < std::min(detectTimes, count); ++visit) {
        nowCarDetect = (nowCarDetect + 1) % count;
        AICar* car = cars[static_cast<std::size_t>(nowCarDetect)].get();
        if (car == nullptr) {
            continue;
        }
        if (car->isGhost) {
            car->GhostMove();
        }
        const engine::Vector3 place = car->isGhost ? car->NowPosition() : car->transform()->position();
        const bool near = DetectIsInArea(place, kCarRange);
        if (near == car->isGhost) {
            car->SetGhost(!near);
        }
    }
}

} // namespace parkgame
