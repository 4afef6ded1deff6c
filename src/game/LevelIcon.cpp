/*
 * Draws a level button as locked or unlocked and starts its level when clicked. The owner, such as
 * LevelSelect, sets `level` and `starCount` first and then calls SetUnLock or SetLock, because the
 * values are read only at that moment. `islock` records the last of these calls and decides
 * whether OnClick goes on.
 */
#include "src/game/LevelIcon.h"

#include <string>

#include "engine/core/GameObject.h"
#include "packages/audiomanager/AudioManager.h"
#include "src/game/Main.h"
#include "src/services/AnalyticsEvent.h"
#include "src/shell/Loading.h"

namespace parkgame {

namespace {

void SetActive(engine::Component* component, bool active) {
    if (component != nullptr) {
        component->gameObject()->SetActive(active);
    }
}

void SetScale(engine::Component* component, float scale) {
    if (component != nullptr) {
        component->transform()->setLocalScale({scale, scale, scale});
    }
}

} // namespace

void LevelIcon::Describe(engine::TypeBuilder<LevelIcon>& t) {
    t.field("levelText", &LevelIcon::levelText)
        .field("lockimage", &LevelIcon::lockimage)
        .field("stars", &LevelIcon::stars)
        .field("star", &LevelIcon::star)
        .field("hideDarkStar", &LevelIcon::hideDarkStar)
        .field("lightStar", &LevelIcon::lightStar)
        .field("darkStar", &LevelIcon::darkStar)
        .field("level", &LevelIcon::level)
        .op("OnClick", &LevelIcon::OnClick);
}

void LevelIcon::SetUnLock() {
    islock = false;
    SetActive(lockimage.get(), false);
    SetScale(star.get(), 1);
    SetActive(levelText.get(), true);
    if (levelText) {
        levelText->setText(std::to_string(level));
    }
    for (int index = 0; index < static_cast<int>(stars.size()); ++index) {
        engine::Image* image = stars[index].get();
        if (image == nullptr) {
            continue;
        }
        // With `starCount` 2 and three images, indexes 0 and 1 are earned and index 2 is not. It
        // is hidden when `hideDarkStar` is set, and otherwise gets the dark sprite while the other
        // two get the light one.
        if (index >= starCount) {
            if (hideDarkStar) {
                image->gameObject()->SetActive(false);
            } else {
                image->setSprite(darkStar);
            }
        } else if (!hideDarkStar) {
            image->setSprite(lightStar);
        }
    }
}

void LevelIcon::SetLock() {
    islock = true;
    SetActive(lockimage.get(), true);
    // The star is hidden by zero scale, which SetUnLock sets back to 1.
    SetScale(star.get(), 0);
    SetActive(levelText.get(), false);
}

void LevelIcon::OnClick() {
    audiomanager::AudioManager::PlaySound("Menu_Click01");
    if (islock) {
        return;
    }
    // The chosen level is stored before the scene change is requested; LevelSelect reads the same
    // value to pick its opening page.
    Main::Sington()->GetUserData()->setNowlevel(level);
    Loading::LoadScene("ingame", "Loading");
    AnalyticsEvent::LogEventCount("PlayLevell" + std::to_string(level));
}

} // namespace parkgame
