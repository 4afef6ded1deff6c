#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Folders. Nothing here throws: a failure gives false or an empty result and one error line in the
// log naming the folder and the reason.
class Directories {
public:
    static bool Exists(std::string_view path);
    // Creates the folder and its missing parents; true also when it is already there.
    static bool Create(std::string_view path);
    // True when no folder is left at the path, also when there was none. Without `recursive` only
    // an empty folder is deleted.
    static bool Delete(std::string_view path, bool recursive = false);
    // The paths of the files in the folder (not its subfolders), in the order the file system
    // gives them.
    static std::vector<std::string> GetFiles(std::string_view path);
};

} // namespace engine
