/*
 * Times the instantiation of a whole level from templates that nest other templates. WriteLevel
 * writes the JSON files into a temporary folder, Resources is pointed at that folder, and the
 * level template is loaded once before the loop. Each iteration then instantiates it on the clock
 * and destroys the copy off the clock. The templates name each other by path below that root,
 * without the extension, so file names and "template" values must change together.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/time/Engine.h"

namespace {

void Write(const std::filesystem::path& file, const std::string& objects) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{\"objects\": [" << objects << "]}";
}

// Puts a comma before every entry except id 1, so each list must begin with id 1 and use it only
// once. Entry(2, body) gives a comma and then {"id": 2, body}.
std::string Entry(int id, const std::string& body) {
    return (id > 1 ? ",{\"id\": " : "{\"id\": ") + std::to_string(id) + ", " + body + "}";
}

// A level as the game composes one: a map of 100 objects (99 building instances) and twelve
// stops of 16 objects each (a bay instance of six triggers, a shelter, seven passengers), each
// stop with overrides and references into its bay, about 300 objects in all.
std::filesystem::path WriteLevel() {
    auto folder = std::filesystem::temp_directory_path() / "parkgame-bench-level";
    // Clears what an interrupted run may have left behind, so the level is built from the files
    // written here alone.
    std::filesystem::remove_all(folder);
    Write(folder / "Props/Building.json",
          Entry(1, R"("name": "Building", "components": [{"type": "BoxCollider", "fields": {"size": [10, 12, 24]}}])"));
    std::string frame = Entry(1, R"("name": "BayFrame")");
    for (int id = 2; id <= 6; ++id) {
        frame += Entry(id, R"("name": "Edge", "parent": 1, "transform": {"position": [0, 0.5, 3]},
            "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 0.2], "isTrigger": true}}])");
    }
    Write(folder / "Props/BayFrame.json", frame);
    std::string stop = Entry(1, R"("name": "BusStop", "tag": "MissionPoint")") +
                       Entry(2, R"("name": "StopBay", "parent": 1, "components": [{"type": "Light",
                           "fields": {"intensity": 2}}])") +
                       Entry(3, R"("template": "Props/BayFrame", "parent": 2)") +
                       Entry(4, R"("name": "Shelter", "parent": 1, "transform": {"position": [7.5, 1.2, 0]},
                           "components": [{"type": "BoxCollider", "fields": {"size": [1, 2.4, 4]}}])");
    // Ids only have to be unique within their file; these leave a gap after 4. The level's
    // overrides name 17, the last passenger, so this range cannot shrink without changing them.
    for (int id = 11; id <= 17; ++id) {
        stop += Entry(id, R"("name": "Passenger", "parent": 1, "transform": {"position": [5, 0, 1]},
            "components": [{"type": "Projector"}])");
    }
    Write(folder / "Props/BusStop.json", stop);
    std::string map = Entry(1, R"("name": "Map")");
    // Ids 2 to 100 give 99 buildings in a row, 30 apart, from 60 to 3000 on the third axis.
    for (int id = 2; id <= 100; ++id) {
        map += Entry(id, R"("template": "Props/Building", "parent": 1, "transform": {"position": [20, 0, )" +
                             std::to_string(id * 30) + "]}");
    }
    Write(folder / "Maps/Town.json", map);
    std::string level = Entry(1, R"("name": "Level")") + Entry(2, R"("template": "Maps/Town", "parent": 1)");
    for (int stopIndex = 0; stopIndex < 12; ++stopIndex) {
        // The stops take ids 10 to 21, clear of the level's root (1) and its map (2), and stand 40
        // apart from 0 to 440.
        const int id = 10 + stopIndex;
        // In the overrides, "inner" is an id inside the stop's own template: 3 is its bay instance
        // and 17 a passenger. The list [3, 6] goes one template deeper, through the bay instance
        // to object 6 of BayFrame, its last edge.
        level += Entry(id, R"("template": "Props/BusStop", "parent": 1, "transform": {"position": [0, 0, )" +
                               std::to_string(stopIndex * 40) + R"(]},
            "overrides": [{"inner": 3, "transform": {"scale": [0.9, 1, 0.9]}},
                          {"inner": 17, "active": false},
                          {"inner": [3, 6], "components": [{"type": "BoxCollider", "fields": {"size": [0.6, 1, 0.6]}}]}])");
    }
    Write(folder / "Level/Level1.json", level);
    return folder;
}

void BuildLevelOfThreeHundredObjects(benchmark::State& state) {
    engine::Engine::Reset();
    auto folder = WriteLevel();
    engine::Resources::SetRoot(folder);
    auto tpl = engine::Resources::Load<engine::Template>("Level/Level1");
    // Counts one transform per object; true asks for inactive ones too, such as passenger 17 of
    // each stop. The files add up to 1 root + 100 map objects + 12 * 16 stop objects = 293.
    state.counters["objects"] =
        static_cast<double>(engine::Object::Instantiate(tpl)->GetComponentsInChildren<engine::Transform>(true).size());
    for (auto _ : state) {
        auto level = engine::Object::Instantiate(tpl);
        // Only building is measured, so the copy is removed with the timer paused.
        state.PauseTiming();
        engine::Object::DestroyImmediate(level);
        state.ResumeTiming();
    }
    engine::Engine::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BuildLevelOfThreeHundredObjects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
