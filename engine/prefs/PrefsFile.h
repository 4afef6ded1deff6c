#pragma once

#include <filesystem>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// Opens the preferences file the game will use, whatever state it is in. A damaged file is reported
// and moved aside with its log and index, and an empty store takes its place; when no file store can
// be had, the preferences are kept in memory. Every such case is reported as an error.
PrefsStore OpenPrefsFile(const std::filesystem::path& file);

} // namespace engine
