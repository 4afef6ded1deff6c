#pragma once

#include <functional>
#include <string_view>

namespace engine {

// A grouped change of the preferences: every set and delete made while a group is open forms one
// SQLite transaction, committed when the outermost group ends. A group left by an exception undoes
// its own changes in the store and in the memory copy, and then tells the rollback listeners, so
// that what was read from the preferences (the game's records) is read again. A group nested in
// another undoes only what it changed itself; the outer group goes on.
//
// A Save asked for inside a group runs when the outermost group has committed.
class PrefsTransaction {
public:
    PrefsTransaction();
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    // Runs `change` as one group and then saves. An exception from it undoes the group and is logged as
    // `what` followed by its message; the result says whether the change landed.
    static bool RunAndSave(std::string_view what, const std::function<void()>& change);

    // True while a group is open.
    static bool Active();
    // Called after every rollback, until removed by the returned id.
    static int AddRollbackListener(std::function<void()> listener);
    static void RemoveRollbackListener(int id);

private:
    int exceptionsAtStart_;
};

} // namespace engine
