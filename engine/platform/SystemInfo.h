#pragma once

#include <string>

namespace engine {

// What the game may ask about the device it runs on.
class SystemInfo {
public:
    // Stable for one state folder (a digest of its absolute path) unless set.
    static std::string deviceUniqueIdentifier();
    // An empty identifier goes back to the one derived from the state folder.
    static void setDeviceUniqueIdentifier(std::string identifier);
    static std::string deviceModel();
    // The kernel's name and release, for example "Linux 6.1.0".
    static std::string operatingSystem();
    static int graphicsShaderLevel();
    static void setGraphicsShaderLevel(int level);
};

} // namespace engine
