#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/RuntimePlatform.h"

namespace engine {

// What the application is and where its folders are. In a headless run the folders are ordinary
// folders of the machine: the data folder holds what ships with the game, the state folder what
// the game writes.
struct ApplicationSettings {
    std::string identifier = "com.orvane.parkgame";
    std::string productName = "Park Game";
    std::string version = "1.0.0";
    int versionCode = 1;
    RuntimePlatform platform = RuntimePlatform::Android;
    bool isEditor = false;
    std::string engineVersion = "1.0";
    std::string dataFolder = "data";
    std::string persistentDataPath = "state";
    std::string temporaryCachePath = "state/cache";
    std::string streamingAssetsPath = "data/streaming";
    // The root of the storage the device shares between applications.
    std::string sharedStoragePath = "state/shared";
    // Identifiers of the other applications installed on the device.
    std::vector<std::string> installedApps;

    // The settings of a headless run: every folder derived from the data and the state folder.
    static ApplicationSettings ForFolders(const std::string& dataFolder, const std::string& stateFolder);
};

class Application {
public:
    // Replaces every setting. Engine::Reset keeps them, so a test suite configures once.
    static void Configure(const ApplicationSettings& settings);
    static const ApplicationSettings& settings();

    static const std::string& identifier();
    static const std::string& productName();
    static const std::string& version();
    static int versionCode();
    static RuntimePlatform platform();
    static bool isEditor();
    static bool isPlaying() { return true; }
    static const std::string& engineVersion();
    static const std::string& dataPath();
    static const std::string& persistentDataPath();
    static const std::string& temporaryCachePath();
    static const std::string& streamingAssetsPath();
    static const std::string& sharedStoragePath();

    // Headless runs open nothing: the address is logged and kept for tests.
    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& openedUrls();
    static void ClearOpenedUrls();

    // Nothing stops here: the runner ends the run once it sees the request.
    static void Quit();
    static bool quitRequested();

    static bool IsAppInstalled(std::string_view identifier);
    static void setInstalledApps(std::vector<std::string> identifiers);
};

} // namespace engine
