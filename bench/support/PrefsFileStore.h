#pragma once

#include <filesystem>

namespace bench {

// The preferences in a file of a fresh temporary folder, for as long as it lives.
class PrefsFileStore {
public:
    PrefsFileStore();
    ~PrefsFileStore();
    PrefsFileStore(const PrefsFileStore&) = delete;
    PrefsFileStore& operator=(const PrefsFileStore&) = delete;

private:
    std::filesystem::path folder_;
};

} // namespace bench
