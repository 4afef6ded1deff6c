/*
 * Holds the application's settings and the requests made during a run in one shared state, which
 * the static methods read and change. Settings last until Configure or setInstalledApps replaces
 * them, while opened addresses and the quit request are cleared at the Reset stage. Opening an
 * address or quitting only records the request for others to read. Nothing here locks the state.
 */
#include "engine/platform/Application.h"

#include <algorithm>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

struct ApplicationState {
    ApplicationSettings settings;
    std::vector<std::string> openedUrls;
    bool quitRequested = false;
};

// Built on first use, so it is ready even for code that runs during static initialisation.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// Leaves `settings` alone on purpose: they have to outlive a reset.
void ResetRunState() {
    State().openedUrls.clear();
    State().quitRequested = false;
}

SystemRegistration resetRegistration(Stage::Reset, 0, &ResetRunState);

} // namespace

// Fields not named here keep their defaults. Paths are joined as plain text, so a state folder of
// "out" gives "out/cache".
ApplicationSettings ApplicationSettings::ForFolders(const std::string& dataFolder, const std::string& stateFolder) {
    ApplicationSettings settings;
    settings.dataFolder = dataFolder;
    settings.persistentDataPath = stateFolder;
    settings.temporaryCachePath = stateFolder + "/cache";
    settings.streamingAssetsPath = dataFolder + "/streaming";
    settings.sharedStoragePath = stateFolder + "/shared";
    return settings;
}

void Application::Configure(const ApplicationSettings& settings) {
    State().settings = settings;
}
// Refers to the live settings: a later Configure changes what the caller sees through it, so copy
// them to keep the old values.
const ApplicationSettings& Application::settings() {
    return State().settings;
}

const std::string& Application::identifier() {
    return State().settings.identifier;
}
const std::string& Application::productName() {
    return State().settings.productName;
}
const std::string& Application::version() {
    return State().settings.version;
}
int Application::versionCode() {
    return State().settings.versionCode;
}
RuntimePlatform Application::platform() {
    return State().settings.platform;
}
bool Application::isEditor() {
    return State().settings.isEditor;
}
const std::string& Application::engineVersion() {
    return State().settings.engineVersion;
}
const std::string& Application::dataPath() {
    return State().settings.dataFolder;
}
const std::string& Application::persistentDataPath() {
    return State().settings.persistentDataPath;
}
const std::string& Application::temporaryCachePath() {
    return State().settings.temporaryCachePath;
}
const std::string& Application::streamingAssetsPath() {
    return State().settings.streamingAssetsPath;
}
const std::string& Application::sharedStoragePath() {
    return State().settings.sharedStoragePath;
}

void Application::OpenURL(std::string_view url) {
    if (url.empty()) {
        Debug::LogError("OpenURL: the address is empty");
        return;
    }
    State().openedUrls.emplace_back(url);
    Debug::Log("OpenURL: " + std::string(url));
}

const std::vector<std::string>& Application::openedUrls() {
    return State().openedUrls;
}
void Application::ClearOpenedUrls() {
    State().openedUrls.clear();
}

void Application::Quit() {
    Debug::Log("Application quit requested");
    State().quitRequested = true;
}

bool Application::quitRequested() {
    return State().quitRequested;
}

// An exact, case-sensitive match against the configured list; the device itself is not asked.
bool Application::IsAppInstalled(std::string_view identifier) {
    const auto& installed = State().settings.installedApps;
    return std::find(installed.begin(), installed.end(), identifier) != installed.end();
}

// Replaces the whole list, and a reset does not bring the earlier one back.
void Application::setInstalledApps(std::vector<std::string> identifiers) {
    State().settings.installedApps = std::move(identifiers);
}

} // namespace engine
