#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"

namespace engine::testing {

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh folder for store files, and a fresh memory store around each test, so that no test sees
// another's preferences or leaves a file open past its end.
class PrefsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // A folder that does not exist yet: opening the store must create it.
        file = folder / "state" / "prefs.db";
        Prefs::UseMemory();
    }

    void TearDown() override {
        Prefs::UseMemory();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::filesystem::path file;
};

} // namespace engine::testing
