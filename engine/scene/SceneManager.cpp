/*
 * Keeps the list of loaded scenes and carries out requests to load more. LoadScene and
 * LoadSceneAsync put a PendingLoad into a queue; ProcessLoads, run in the SceneLoads stage, later
 * passes it to Activate, which removes the old scenes for a Single load, builds the new one and
 * raises the loaded event. A Scene value holds just a handle, and its getters look that up in the
 * shared SceneState. Reset returns the state to one untitled scene.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Systems.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneDocument.h"
#include "engine/time/Scheduler.h"

namespace engine {

namespace {

// Progress made by a background load each frame until it holds at 0.9.
constexpr float kLoadStep = 0.3f;
// From 0, steps of 0.3 give 0.3, 0.6 and 0.9. The last is clamped to this value, because the float
// sum lands slightly above it.
constexpr float kHeldProgress = 0.9f;

struct SceneRecord {
    SceneHandle handle;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = true;
    bool failed = false;
};

// A request on its way to Activate. `operation` is null for a synchronous load. `read` is kept
// apart from `document` because a failed read leaves the document null and must not be repeated.
struct PendingLoad {
    std::string name;
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<SceneDocument> document;
    bool read = false;
};

struct SceneState {
    std::filesystem::path folder = "data/scenes";
    std::vector<std::string> buildList;
    std::vector<SceneRecord> scenes;
    SceneHandle active;
    int nextHandle = 3;
    std::vector<PendingLoad> synchronous;
    std::deque<PendingLoad> background;
    Event<Scene, LoadSceneMode> loaded;
};

SceneState& State() {
    static SceneState state;
    return state;
}

// The pointer goes into a vector, so don't keep it across a load or a Reset.
SceneRecord* Find(SceneHandle handle) {
    for (SceneRecord& record : State().scenes) {
        if (record.handle == handle) {
            return &record;
        }
    }
    return nullptr;
}

const SceneRecord& Empty() {
    static const SceneRecord empty{};
    return empty;
}

// An unknown handle gets a shared blank record, so the getters of Scene can return references and
// give an empty name and index -1.
const SceneRecord& RecordOf(SceneHandle handle) {
    const SceneRecord* record = Find(handle);
    return record != nullptr ? *record : Empty();
}

// Null when the file can't be opened; malformed text gives a document whose valid() is false.
// Activate marks the scene as failed in both cases.
std::shared_ptr<SceneDocument> ReadScene(const std::string& name) {
    std::filesystem::path file = State().folder / (name + ".json");
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Debug::LogError("The scene file " + file.string() + " can't be read");
        return nullptr;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return SceneDocument::Parse(text.str(), "scenes/" + name + ".json");
}

// The build-list entry for a name or index, or an error.
bool Resolve(std::string_view name, int buildIndex, PendingLoad& load) {
    const auto& list = State().buildList;
    // A non-empty name wins over the index. With the list {"menu", "level"}, "level" gives index
    // 1. An empty name with index -1 ends in the range error below.
    if (!name.empty()) {
        auto found = std::find(list.begin(), list.end(), name);
        if (found == list.end()) {
            Debug::LogError("Scene '" + std::string(name) +
                            "' couldn't be loaded because it is not in the build list (data/scenes/build.json)");
            return false;
        }
        load.name = std::string(name);
        load.buildIndex = static_cast<int>(found - list.begin());
        return true;
    }
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded: the build list has " + std::to_string(list.size()) + " scenes");
        return false;
    }
    load.name = list[buildIndex];
    load.buildIndex = buildIndex;
    return true;
}

void Activate(PendingLoad& load) {
    SceneState& state = State();
    World& world = World::Get();
    if (!load.read) {
        load.document = ReadScene(load.name);
        load.read = true;
    }
    if (load.mode == LoadSceneMode::Single) {
        // The handles are copied first, so the loop does not depend on state.scenes staying
        // unchanged while scenes are destroyed.
        std::vector<SceneHandle> replaced;
        for (const SceneRecord& record : state.scenes) {
            replaced.push_back(record.handle);
        }
        for (SceneHandle handle : replaced) {
            world.DestroyScene(handle);
        }
        state.scenes.clear();
    }
    // The record is listed and made the creation scene before Build runs, so that new objects
    // belong to it and code running meanwhile can look it up.
    SceneRecord record{SceneHandle{state.nextHandle++}, load.name, "scenes/" + load.name + ".json", load.buildIndex};
    state.scenes.push_back(record);
    if (load.mode == LoadSceneMode::Single || !Find(state.active)) {
        state.active = record.handle;
    }
    world.setCreationScene(record.handle);
    // Build returns no roots both on failure and for a file without objects, so the object count
    // decides. valid() is tested first, because an invalid document also counts 0 objects.
    bool built = load.document && load.document->valid() &&
                 (!load.document->Build({}).empty() || load.document->objectCount() == 0);
    if (SceneRecord* added = Find(record.handle)) {
        added->failed = !built;
    }
    // Later objects go to the active scene again, which after an additive load may be a different
    // one.
    world.setCreationScene(state.active);
    Debug::Log("Scene " + load.name + " (build index " + std::to_string(load.buildIndex) + ") loaded" +
               (load.mode == LoadSceneMode::Additive ? " additively" : ""));
    state.loaded.Invoke(Scene(record.handle), load.mode);
}

// LoadScene only queues; the work happens in this stage, so the caller's scene still exists when
// LoadScene returns.
const SystemRegistration loads(Stage::SceneLoads, 0, [] { SceneManager::ProcessLoads(); });
const SystemRegistration reset(Stage::Reset, 10, [] { SceneManager::Reset(); });

} // namespace

void AsyncOperation::AddCompletedListener(std::function<void(AsyncOperation&)> listener) {
    if (done_) {
        listener(*this);
        return;
    }
    completed_.push_back(std::move(listener));
}

// The wait ends once done_ is seen set. The lambda holds a raw pointer, so the operation has to
// stay alive until then.
void AsyncOperation::Awaiter::await_suspend(Coroutine::Handle handle) const {
    WaitState wait;
    wait.kind = WaitKind::Until;
    const AsyncOperation* waited = operation;
    wait.ready = [waited] { return waited->done_; };
    detail::Suspend(handle, std::move(wait));
}

bool Scene::IsValid() const {
    return Find(handle_) != nullptr || handle_ == World::kKeptScene;
}
bool Scene::isLoaded() const {
    return IsValid();
}
const std::string& Scene::name() const {
    static const std::string kept = "DontDestroyOnLoad";
    return handle_ == World::kKeptScene ? kept : RecordOf(handle_).name;
}
const std::string& Scene::path() const {
    return RecordOf(handle_).path;
}
int Scene::buildIndex() const {
    return RecordOf(handle_).buildIndex;
}
bool Scene::loadFailed() const {
    return RecordOf(handle_).failed;
}
int Scene::rootCount() const {
    return static_cast<int>(GetRootGameObjects().size());
}

// Filters the world's objects on each call, and rootCount does the same just to count them.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* object : Objects::AllGameObjects(true)) {
        if (object->scene() == handle_ && object->transform()->parent() == nullptr) {
            roots.push_back(object);
        }
    }
    return roots;
}

// The folder changes even if its build list can't be read or is damaged. The list is then emptied,
// so names from the previous folder are no longer accepted.
void SceneManager::SetSceneFolder(const std::filesystem::path& folder) {
    State().folder = folder;
    std::ifstream stream(folder / "build.json", std::ios::binary);
    if (!stream) {
        Debug::LogError("The build list " + (folder / "build.json").string() + " can't be read");
        State().buildList.clear();
        return;
    }
    try {
        auto json = nlohmann::ordered_json::parse(stream);
        State().buildList = json.at("scenes").get<std::vector<std::string>>();
    } catch (const std::exception& error) {
        Debug::LogError("The build list " + (folder / "build.json").string() + " is damaged: " + error.what());
        State().buildList.clear();
    }
}

void SceneManager::SetBuildList(std::vector<std::string> names) {
    State().buildList = std::move(names);
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(State().buildList.size());
}

std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex) {
    const auto& list = State().buildList;
    return buildIndex >= 0 && buildIndex < static_cast<int>(list.size()) ? list[buildIndex] : std::string();
}

int SceneManager::GetBuildIndexByName(std::string_view name) {
    const auto& list = State().buildList;
    auto found = std::find(list.begin(), list.end(), name);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

Scene SceneManager::GetActiveScene() {
    return Scene(State().active);
}

bool SceneManager::SetActiveScene(const Scene& scene) {
    if (Find(scene.handle()) == nullptr) {
        return false;
    }
    State().active = scene.handle();
    World::Get().setCreationScene(scene.handle());
    return true;
}

int SceneManager::sceneCount() {
    return static_cast<int>(State().scenes.size());
}

Scene SceneManager::GetSceneAt(int index) {
    const auto& scenes = State().scenes;
    return index >= 0 && index < static_cast<int>(scenes.size()) ? Scene(scenes[index].handle) : Scene();
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const SceneRecord& record : State().scenes) {
        if (record.name == name) {
            return Scene(record.handle);
        }
    }
    return Scene();
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    PendingLoad load{"", -1, mode, nullptr, nullptr, false};
    if (Resolve(name, -1, load)) {
        State().synchronous.push_back(std::move(load));
    }
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    PendingLoad load{"", -1, mode, nullptr, nullptr, false};
    if (Resolve("", buildIndex, load)) {
        State().synchronous.push_back(std::move(load));
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    PendingLoad load{"", -1, mode, std::make_shared<AsyncOperation>(), nullptr, false};
    if (!Resolve(name, -1, load)) {
        return nullptr;
    }
    // The queue gets a copy of the request, but both copies share one operation, so the caller
    // sees the progress made by ProcessLoads.
    State().background.push_back(load);
    return load.operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    PendingLoad load{"", -1, mode, std::make_shared<AsyncOperation>(), nullptr, false};
    if (!Resolve("", buildIndex, load)) {
        return nullptr;
    }
    State().background.push_back(load);
    return load.operation;
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return State().loaded;
}

void SceneManager::ProcessLoads() {
    SceneState& state = State();
    std::vector<PendingLoad> synchronous;
    // Swapped out so that a load requested while these are activated waits for the next call
    // instead of growing the vector being walked.
    synchronous.swap(state.synchronous);
    for (PendingLoad& load : synchronous) {
        Activate(load);
    }
    if (state.background.empty()) {
        return;
    }
    // Only the front load is worked on, so one whose activation is held keeps those behind it
    // waiting.
    PendingLoad& head = state.background.front();
    AsyncOperation& operation = *head.operation;
    // The file is read and parsed in one go on the first call for this load; later calls just
    // raise the progress.
    if (!head.read) {
        Debug::Log("Scene " + head.name + " loading in the background");
        head.document = ReadScene(head.name);
        head.read = true;
    }
    // The call that reaches 0.9 returns too, so from a progress of 0 activation comes on the
    // fourth call at the earliest.
    if (operation.progress_ < kHeldProgress) {
        operation.progress_ = std::min(kHeldProgress, operation.progress_ + kLoadStep);
        if (operation.progress_ >= kHeldProgress && !operation.allowSceneActivation_) {
            Debug::Log("Scene " + head.name + " loaded to 90%, its activation held");
        }
        return;
    }
    if (!operation.allowSceneActivation_) {
        return;
    }
    // Leaves the queue before Activate, because code run from there may queue or clear loads.
    // `head` is gone after pop_front, and `load` keeps the operation alive for the steps below.
    PendingLoad load = std::move(head);
    state.background.pop_front();
    AsyncOperation& finished = *load.operation;
    Activate(load);
    finished.progress_ = 1;
    finished.done_ = true;
    // done_ is already set, so a listener added from inside a callback runs at once and the vector
    // being walked stays unchanged.
    auto listeners = std::move(finished.completed_);
    for (auto& listener : listeners) {
        World::Get().CallGuarded(nullptr, [&] { listener(finished); });
    }
}

// Clears the records and queues but keeps the scene folder and build list. Handle 2 goes to the
// untitled scene and loads count from 3 again, so Scene values must not be kept across a Reset.
void SceneManager::Reset() {
    SceneState& state = State();
    state.scenes.clear();
    state.synchronous.clear();
    state.background.clear();
    state.loaded.RemoveAllListeners();
    state.nextHandle = 3;
    SceneRecord untitled{SceneHandle{2}, "", "", -1};
    state.scenes.push_back(untitled);
    state.active = untitled.handle;
    World::Get().setCreationScene(untitled.handle);
}

} // namespace engine
