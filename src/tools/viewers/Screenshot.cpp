/*
 * Takes a screenshot with chosen objects hidden and writes it as a PNG under a file name not yet
 * in use. Start keeps a single instance alive across scene loads. GetScreenShot is a coroutine: it
 * records and hides the objects, waits for the end of the frame, captures, and then puts the
 * objects back. The recorded states live in a member shared by all runs, so one run should finish
 * before the next begins.
 */
#include "src/tools/viewers/Screenshot.h"

#include <fmt/format.h>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Calendar.h"
#include "engine/platform/Directories.h"
#include "engine/platform/Files.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"

namespace parkgame {

namespace {

// The preference that SaveFileLocationHistroy writes and GetPreFileLocation reads.
constexpr const char* kLocationKey = "Location";

// The instance is static and outlives any one scene, so it's cleared when the engine runs its
// Reset stage.
const engine::SystemRegistration forgetOnReset(engine::Stage::Reset, 0, [] { Screenshot::instance.reset(); });

} // namespace

void Screenshot::Describe(engine::TypeBuilder<Screenshot>& t) {
    t.field("disableGameObject", &Screenshot::disableGameObject);
    t.op("Init", &Screenshot::Init).op("GetScreenShot", &Screenshot::GetScreenShot);
}

void Screenshot::Reset() {
    Init();
}

void Screenshot::Start() {
    engine::Debug::Log(
        fmt::format("{} Start :{}", gameObject()->name(), engine::text::FormatFloat(engine::Time::time())));
    // The first instance stays and a later one removes itself. If both sit on the same object,
    // only this component is destroyed, because destroying the object would take the kept instance
    // with it. The return comes before Init, so a duplicate is neither renamed nor made
    // persistent.
    if (instance && instance.get() != this) {
        if (instance->gameObject() != gameObject()) {
            engine::Object::Destroy(gameObject());
        } else {
            engine::Object::Destroy(this);
        }
        return;
    }
    Init();
    instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void Screenshot::Init() {
    const std::string former = gameObject()->name();
    gameObject()->setName("Screenshot");
    engine::Debug::Log(former + " -> Init :" + gameObject()->name());
}

engine::Coroutine Screenshot::GetScreenShot() {
    disableGameObjectPreState.clear();
    for (const auto& object : disableGameObject) {
        if (!object) {
            // A placeholder for an empty entry keeps the two lists matched by index.
            disableGameObjectPreState.push_back(false);
            continue;
        }
        disableGameObjectPreState.push_back(object->activeSelf());
        if (object->activeSelf()) {
            object->SetActive(false);
        }
    }
    // The wait lets a frame be drawn with the objects hidden; capturing at once could still show
    // them.
    co_await engine::EndOfFrame{};
    Capture();
    // Objects may be destroyed or the list resized during the wait, hence both bounds and the
    // second null test. Objects that were already inactive before the shot stay inactive.
    for (std::size_t index = 0; index < disableGameObject.size() && index < disableGameObjectPreState.size(); ++index) {
        const auto& object = disableGameObject[index];
        if (object && object->activeSelf() != disableGameObjectPreState[index]) {
            object->SetActive(disableGameObjectPreState[index]);
        }
    }
}

std::string Screenshot::FolderSeparatedStr() {
    return engine::Application::dataPath().find('/') != std::string::npos ? "/" : "\\";
}

std::string Screenshot::GetFileName() {
    const engine::DateTime now = engine::Calendar::Now();
    // The numbers aren't padded, so minute 5 is written as 5, not 05, and the names don't sort by
    // time as text.
    return fmt::format("{}{}-{}-{}-{}-{}-{}", GetSceneName(), now.year, now.month, now.day, now.hour, now.minute,
                       now.second);
}

std::string Screenshot::GetSceneName() {
    return engine::SceneManager::GetActiveScene().name();
}

std::string Screenshot::GetPreFileLocation() {
    // Falls back to the application's data folder until a location has been saved.
    return engine::Prefs::HasKey(kLocationKey) ? engine::Prefs::GetString(kLocationKey)
                                               : engine::Application::dataPath();
}

void Screenshot::SaveFileLocationHistroy(std::string targetLocation) {
    engine::Prefs::SetString(kLocationKey, targetLocation);
}

std::string Screenshot::FreePath() {
    // The stem is built once, so the clock can't change it during the search. Names only go down
    // to the second, so a second shot within it finds stem.png taken and becomes stem-1.png, then
    // stem-2.png.
    const std::string stem = GetPreFileLocation() + FolderSeparatedStr() + GetFileName();
    std::string path = stem + ".png";
    for (int copy = 1; engine::Files::Exists(path); ++copy) {
        path = fmt::format("{}-{}.png", stem, copy);
    }
    return path;
}

void Screenshot::Capture() {
    const std::string folder = GetPreFileLocation();
    // The folder has to exist before the write, as a saved location may have been removed since.
    if (!engine::Directories::Exists(folder)) {
        engine::Directories::Create(folder);
    }
    const std::string path = FreePath();
    const std::vector<std::uint8_t> png = engine::ScreenCapture::CaptureScreenshotAsTexture()->EncodeToPNG();
    // A failed write is logged and the method returns normally, so GetScreenShot still restores
    // the hidden objects.
    if (!engine::Files::WriteAllBytes(path, png)) {
        engine::Debug::LogError("Screenshot: can't write " + path);
        return;
    }
    engine::Debug::Log("Screenshot: saved " + path);
}

} // namespace parkgame
