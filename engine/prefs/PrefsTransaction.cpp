/*
 * Runs grouped changes as nested savepoints and keeps, for each open group, a record of the keys
 * it touched. The constructor opens a savepoint and pushes a record, changes are noted in the
 * innermost record, and the destructor pops it and either commits or undoes. All groups share one
 * static state without a lock, so they must end in the reverse order of their start and on one
 * thread.
 */
#include "engine/prefs/PrefsTransaction.h"

#include <exception>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsGroupHooks.h"

namespace engine {

namespace {

// What one open group changed, so that a rollback knows which memory copies to drop.
struct GroupChanges {
    std::set<std::string, std::less<>> keys;
    bool all = false;
};

struct Groups {
    std::vector<GroupChanges> open;
    bool saveAsked = false;
    std::vector<std::pair<int, std::function<void()>>> rollbackListeners;
    int lastListenerId = 0;
};

Groups& State() {
    static Groups groups;
    return groups;
}

// Copies are dropped, not restored, so this must follow CancelGroup: the next read then fetches
// the old value from the store.
void Undo(const GroupChanges& changes) {
    if (changes.all) {
        detail::ForgetAllPrefsCopies();
        return;
    }
    for (const std::string& key : changes.keys) {
        detail::ForgetPrefsCopy(key);
    }
}

// The outer group must be able to undo what an inner one kept.
void HandToOuter(GroupChanges&& inner) {
    // The inner record is already popped, so the last one is the outer group's. If an inner group
    // sets "a" and the outer one then fails, the copy of "a" must be dropped too.
    GroupChanges& outer = State().open.back();
    outer.all = outer.all || inner.all;
    outer.keys.merge(inner.keys);
}

void TellRollback() {
    // Iterates over a copy, so that a listener may add or remove listeners. An exception is caught
    // here because this runs in a destructor during unwinding, where letting it out would end the
    // program.
    auto listeners = State().rollbackListeners;
    for (const auto& [id, listener] : listeners) {
        try {
            listener();
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
}

} // namespace

// The count is compared, not just tested, so a group opened during unwinding works: starting at 1
// and ending at 1 commits, ending at 2 undoes.
PrefsTransaction::PrefsTransaction() : exceptionsAtStart_(std::uncaught_exceptions()) {
    detail::CurrentPrefsStore().BeginGroup();
    State().open.emplace_back();
}

PrefsTransaction::~PrefsTransaction() {
    Groups& groups = State();
    GroupChanges changes = std::move(groups.open.back());
    // Popped before the listeners and Save run, or the outermost group's own Save would be
    // deferred again.
    groups.open.pop_back();
    const bool outermost = groups.open.empty();
    if (std::uncaught_exceptions() > exceptionsAtStart_) {
        detail::CurrentPrefsStore().CancelGroup();
        Undo(changes);
        Debug::LogWarning("A grouped change of the preferences was undone");
        TellRollback();
    } else {
        detail::CurrentPrefsStore().EndGroup();
        if (!outermost) {
            HandToOuter(std::move(changes));
        }
    }
    // An inner group leaves the request standing for the outermost, which clears it and saves even
    // if it was itself undone.
    if (outermost && std::exchange(groups.saveAsked, false)) {
        Prefs::Save();
    }
}

bool PrefsTransaction::RunAndSave(std::string_view what, const std::function<void()>& change) {
    try {
        PrefsTransaction group;
        change();
    } catch (const std::exception& error) {
        Debug::LogError(std::string(what) + error.what());
        return false;
    }
    // Saved after the group has ended. Inside another group this is deferred, and that outer group
    // can still undo the change.
    Prefs::Save();
    return true;
}

bool PrefsTransaction::Active() {
    return !State().open.empty();
}

int PrefsTransaction::AddRollbackListener(std::function<void()> listener) {
    // Ids count up from 1, so 0 never names a listener.
    const int id = ++State().lastListenerId;
    State().rollbackListeners.emplace_back(id, std::move(listener));
    return id;
}

void PrefsTransaction::RemoveRollbackListener(int id) {
    std::erase_if(State().rollbackListeners, [id](const auto& entry) { return entry.first == id; });
}

namespace detail {

void NotePrefsChange(std::string_view key) {
    if (!State().open.empty()) {
        State().open.back().keys.emplace(key);
    }
}

void NotePrefsChangeOfAll() {
    if (!State().open.empty()) {
        State().open.back().all = true;
    }
}

bool DeferPrefsSave() {
    if (State().open.empty()) {
        return false;
    }
    State().saveAsked = true;
    return true;
}

} // namespace detail

} // namespace engine
