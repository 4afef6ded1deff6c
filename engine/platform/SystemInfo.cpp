/*
 * Answers questions about the device from a small shared state, the data folder's path and the
 * kernel. An identifier that was set wins; otherwise one is derived by hashing the cleaned-up
 * folder path, so equal paths give equal identifiers.
 */
#include "engine/platform/SystemInfo.h"

#include <filesystem>

#include <sys/utsname.h>

#include "engine/core/Systems.h"
#include "engine/platform/Application.h"
#include "engine/platform/Digest.h"

namespace engine {

namespace {

constexpr int defaultShaderLevel = 30;

struct SystemInfoState {
    std::string deviceIdentifier;
    int graphicsShaderLevel = defaultShaderLevel;
};

SystemInfoState& State() {
    static SystemInfoState state;
    return state;
}

// Resets only the shader level; an identifier that was set outlives a reset.
SystemRegistration resetRegistration(Stage::Reset, 0, [] { State().graphicsShaderLevel = defaultShaderLevel; });

std::string StateFolderIdentity() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(Application::persistentDataPath(), error);
    if (error) {
        // Without an absolute path the path as given still yields an identifier.
        folder = Application::persistentDataPath();
    }
    // Works on the text alone, so "/data/./state" and "/data/state" agree, but links are not
    // resolved.
    folder = folder.lexically_normal();
    // "state" and "state/" are the same folder.
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    return folder.string();
}

} // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
    if (!State().deviceIdentifier.empty()) {
        return State().deviceIdentifier;
    }
    // Computed on each call and not stored, so it follows a change of the data path.
    return Digest::Md5Hex(StateFolderIdentity());
}

void SystemInfo::setDeviceUniqueIdentifier(std::string identifier) {
    State().deviceIdentifier = std::move(identifier);
}

std::string SystemInfo::deviceModel() {
    return "Headless device";
}

std::string SystemInfo::operatingSystem() {
    utsname system{};
    if (uname(&system) != 0) {
        return "Unknown";
    }
    return std::string(system.sysname) + " " + system.release;
}

int SystemInfo::graphicsShaderLevel() {
    return State().graphicsShaderLevel;
}
void SystemInfo::setGraphicsShaderLevel(int level) {
    State().graphicsShaderLevel = level;
}

} // namespace engine
