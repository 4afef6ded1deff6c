/*
 * Gives the game one access point to its saved records: the user record is cached, while a level
 * record is looked up by key on each call. Questions about the next level start from the user's
 * current level, so level 4 leads through NextLevelIndex to the key "level5". IsLastLevel asks the
 * store whether that key exists, and the lock test behind the skip button builds on its answer.
 * Awake readies the data manager that these lookups use.
 */
#include "src/game/Main.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "src/game/GDEDataExtensions.h"

namespace parkgame {

namespace {

constexpr const char* kUserDataKey = "UserData";
constexpr const char* kLastLevel = " Last Level";

} // namespace

Main* Main::Sington() {
    // Once the remembered object is gone the reference tests false, and the search below runs
    // again.
    if (_mainSington) {
        return _mainSington.get();
    }
    Main* main = engine::Objects::FindObjectOfType<Main>();
    if (main == nullptr) {
        main = engine::GameObject::Create("Main")->AddComponent<Main>();
    }
    engine::Object::DontDestroyOnLoad(main->gameObject());
    _mainSington = main;
    return main;
}

std::string Main::GetLevelDataKey(int levelIndex) {
    return "level" + std::to_string(levelIndex);
}

void Main::Awake() {
    GDEDataExtensions::InitDataManager();
    // An undone grouped change leaves the cached user record ahead of the store: read it again.
    static const int rollbackListener = engine::PrefsTransaction::AddRollbackListener([] {
        // The static registers this listener once, however many instances awake. It looks the
        // instance up when a rollback happens instead of capturing one, and the cleared record
        // makes the next GetUserData fetch it again.
        if (Main* main = _mainSington.get()) {
            main->_userData = nullptr;
        }
    });
    (void)rollbackListener;
}

std::shared_ptr<GDEUserDataData> Main::GetUserData() {
    if (GDEDataExtensions::IsNullOrEmpty(_userData)) {
        GDEDataExtensions::TryGetCustom(kUserDataKey, _userData);
    }
    return _userData;
}

std::shared_ptr<GDELevelDataData> Main::GetNowLevelData(int levelIndex) {
    std::shared_ptr<GDELevelDataData> level;
    GDEDataExtensions::TryGetCustom(GetLevelDataKey(levelIndex), level);
    return level;
}

std::shared_ptr<GDELevelDataData> Main::GetNextLevelData() {
    return GetNowLevelData(NextLevelIndex());
}

bool Main::IsLastLevel() {
    if (GDEDataExtensions::ExistKey(GetLevelDataKey(NextLevelIndex()))) {
        return false;
    }
    engine::Debug::Log(kLastLevel);
    return true;
}

void Main::SetNextLevelUnlock() {
    std::shared_ptr<GDELevelDataData> next = GetNextLevelData();
    // After the last level there is no record to unlock, so the call only logs.
    if (GDEDataExtensions::IsNullOrEmpty(next)) {
        engine::Debug::Log(kLastLevel);
        return;
    }
    next->setIsunlcok(true);
}

bool Main::CanShowSkipLevelButton() {
    const bool result = NextLevelIsLocked();
    engine::Debug::Log(
        "Can Show Skip Button : " + std::to_string(GetUserData()->nowlevel()) + " --> " + (result ? "True" : "False") +
        " -> Time: " + engine::text::FormatFloat(static_cast<float>(engine::Time::realtimeSinceStartup())));
    return result;
}

bool Main::NextLevelIsLocked() {
    // Ruling out a missing next level first lets the record below be read without a null test.
    if (IsLastLevel()) {
        return false;
    }
    std::shared_ptr<GDELevelDataData> next = GetNextLevelData();
    if (next->isunlcok()) {
        engine::Debug::Log("Next Level unlocked");
        return false;
    }
    engine::Debug::Log(next->Key);
    return true;
}

int Main::NextLevelIndex() {
    // A damaged saved level number must not overflow; the highest number names no level anyway.
    const int now = GetUserData()->nowlevel();
    return now == std::numeric_limits<int>::max() ? now : now + 1;
}

} // namespace parkgame
