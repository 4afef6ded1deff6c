#pragma once

#include <string_view>

#include "engine/prefs/PrefsStore.h"

// What the preferences and their grouped changes share, inside the engine only.
namespace engine::detail {

PrefsStore& CurrentPrefsStore();
// The memory copy of the key is dropped, so that its next read goes to the store.
void ForgetPrefsCopy(std::string_view key);
void ForgetAllPrefsCopies();

// Called by every change of a key, so that an open group can undo it.
void NotePrefsChange(std::string_view key);
void NotePrefsChangeOfAll();
// True when the Save is left to the end of the open group.
bool DeferPrefsSave();

} // namespace engine::detail
