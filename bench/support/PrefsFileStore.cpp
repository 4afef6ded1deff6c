/*
 * Creates a uniquely named temporary folder and points the preferences at a file in it; the
 * destructor switches them back to memory before it deletes the folder.
 */
#include "bench/support/PrefsFileStore.h"

#include <cstdlib>
#include <string>

#include <stdlib.h>

#include "engine/prefs/Prefs.h"

namespace bench {

PrefsFileStore::PrefsFileStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "parkgame-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    folder_ = pattern;
    engine::Prefs::UseFile(folder_ / "prefs.db");
}

PrefsFileStore::~PrefsFileStore() {
    engine::Prefs::UseMemory();
    std::filesystem::remove_all(folder_);
}

} // namespace bench
