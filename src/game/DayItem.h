#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace parkgame {

// One day of the daily bonus window: its caption, picture, coins and claimed mark.
class DayItem : public engine::Behaviour {
    ENGINE_COMPONENT(DayItem, engine::Behaviour)
public:
    engine::Ref<engine::Text> day;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> money;
    engine::Ref<engine::Image> hasImage;
    int coins = 0;
    std::string moneyHeadStr = "+ ";
    bool hideMoney = false;
    engine::Color todayColor = engine::Color::white();
    engine::Color todayMoneyColor = engine::Color::white();
    engine::Ref<engine::Animator> showAnimator;
    std::shared_ptr<engine::AudioClip> sound;
    engine::Ref<engine::AudioSource> getCoinsAudio;
    engine::Ref<engine::Image> dayItemBg;
    std::shared_ptr<engine::Sprite> notGetBgSprite;
    std::shared_ptr<engine::Sprite> hasGetBgSprite;
    engine::Ref<engine::Image> todayItemBg;
    std::shared_ptr<engine::Sprite> todayItemBgSprite;
    // Saved together with the coins when this day pays: the claim of the day.
    std::function<void()> onPaid;

    static void Describe(engine::TypeBuilder<DayItem>& t);

    void ShowAnimate();
    void PlayGetCoins();
    void SetToHasGet();
    void SetToNoGet();
    void PlaySound();
    void ShowMoneyCaption();

    void Awake() override;

private:
    void ShowClaimedBackground();
};

} // namespace parkgame
