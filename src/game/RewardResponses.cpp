/*
 * Pays reward coins into the user data first and then animates the result. PlayFlyUp starts the
 * "+N" and tells how long it lasts, and a coroutine waits that long before the sounds. For the
 * counted rewards, DoAnim then runs the number labels up, and the end of a count switches the ad
 * button off. The labels double as input: IntegerIn reads the starting numbers out of their text,
 * so that text has to stay parseable.
 */
#include "src/game/RewardResponses.h"

#include <cmath>
#include <string>

#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/time/Time.h"
#include "src/game/Main.h"
#include "src/services/WatchAdButtonWithTwoStates.h"
#include "src/services/WatchAdGetReward.h"
#include "src/shell/SoundSetting.h"
#include "src/shell/TimeManager.h"
#include "src/ui/GetRewardAnim.h"

namespace parkgame {

void RewardResponses::Describe(engine::TypeBuilder<RewardResponses>& t) {
    t.field("cashAnim", &RewardResponses::cashAnim)
        .field("cashAnimText", &RewardResponses::cashAnimText)
        .field("TargetText", &RewardResponses::TargetText)
        .field("TargetTotalText", &RewardResponses::TargetTotalText)
        .field("TargetMultiText", &RewardResponses::TargetMultiText);
    // CoinCountRewardWithAnim is overloaded, so the cast picks the one-argument form; a bare
    // member pointer would be ambiguous here.
    t.op("CoinReward", &RewardResponses::CoinReward)
        .op("CoinRewardWithAnim", &RewardResponses::CoinRewardWithAnim)
        .op("CoinCountRewardWithAnim",
            static_cast<void (RewardResponses::*)(int)>(&RewardResponses::CoinCountRewardWithAnim))
        .op("ToggleWatchAdButton", &RewardResponses::ToggleWatchAdButton);
}

void RewardResponses::Start() {
    if (cashAnim) {
        cashAnim->SetActive(false);
    }
}

void RewardResponses::AddCoins(int coins) {
    std::shared_ptr<GDEUserDataData> user = Main::Sington()->GetUserData();
    user->setMoney(user->money() + coins);
}

// Returns the fly-up's length in seconds, or -1 when cashAnim or its GetRewardAnim is absent.
// Callers test for a negative value before they wait on it.
float RewardResponses::PlayFlyUp(int coins) {
    GetRewardAnim* flyUp = cashAnim ? cashAnim->GetComponent<GetRewardAnim>() : nullptr;
    if (flyUp == nullptr) {
        return -1;
    }
    if (cashAnimText) {
        cashAnimText->setText("+" + std::to_string(coins));
    }
    flyUp->PlayAnim();
    return flyUp->animTime;
}

// The delayed sound needs cashAnimText as well as a fly-up; without either one "Buy" plays at
// once.
void RewardResponses::CoinReward(int coin) {
    AddCoins(coin);
    const float flyUp = cashAnimText ? PlayFlyUp(coin) : -1;
    if (flyUp < 0) {
        SoundSetting::PlaySound("Buy");
        return;
    }
    StartCoroutine(PlayBuyAfterFlyUp(flyUp));
}

engine::Coroutine RewardResponses::PlayBuyAfterFlyUp(float seconds) {
    // Counts real seconds, so the sound still comes while game time is frozen.
    co_await engine::WaitForSecondsRealtime(seconds);
    SoundSetting::PlaySound("Buy");
}

void RewardResponses::CoinRewardWithAnim(float pesent) {
    const int reward = IntegerIn(TargetText);
    // The cast drops the fraction: a label of 25 with pesent 0.5 gives 12.5, and 12 coins are
    // paid.
    CoinCountRewardWithAnim(reward, static_cast<int>(static_cast<float>(reward) * pesent), pesent);
}

void RewardResponses::CoinCountRewardWithAnim(int targetReward) {
    CoinCountRewardWithAnim(TargetText ? IntegerIn(TargetText) : 0, targetReward, -1);
}

// `reward` is the number the label starts from and `targetReward` the coins paid on top of it. The
// payment comes before any early return or wait, so it does not depend on the animation objects.
void RewardResponses::CoinCountRewardWithAnim(int reward, int targetReward, float pesent) {
    AddCoins(targetReward);
    if (cashAnimText) {
        cashAnimText->setText("+" + std::to_string(targetReward));
    }
    const float flyUp = PlayFlyUp(targetReward);
    if (flyUp < 0) {
        return;
    }
    StartCoroutine(CountUpAfterFlyUp(flyUp, reward, targetReward, pesent));
}

engine::Coroutine RewardResponses::CountUpAfterFlyUp(float seconds, int reward, int targetReward, float pesent) {
    co_await engine::WaitForSecondsRealtime(seconds);
    SoundSetting::PlaySound("Buy");
    // The callback runs seconds later from DoAnim, so it holds a Ref and tests it before the call.
    engine::Ref<RewardResponses> self(this);
    auto switchOff = [self] {
        if (self) {
            self->ToggleWatchAdButton();
        }
    };
    if (TargetText) {
        SoundSetting::PlaySound("GetReward");
        // With reward 100 and targetReward 50 the label counts from 100 to 150 in 2 seconds, while
        // the total below takes 1 second. Both counts end in the same callback.
        StartCoroutine(DoAnim(TargetText, reward, reward + targetReward, 2, switchOff));
    }
    if (TargetTotalText) {
        const int from = IntegerIn(TargetTotalText);
        StartCoroutine(DoAnim(TargetTotalText, from, from + targetReward, 1, switchOff));
    }
    if (TargetMultiText) {
        // With pesent 0.5 a label of "x2" gives 1.5 * 2, a factor of 3.
        const float factor = (pesent + 1) * static_cast<float>(IntegerIn(TargetMultiText, 1));
        TargetMultiText->setText("x" + engine::text::ToString(factor));
    }
}

engine::Coroutine RewardResponses::DoAnim(engine::Text* numberText, int from, int to, float time,
                                          std::function<void()> callback) {
    engine::Ref<engine::Text> text(numberText);
    float timer = 0;
    while (timer <= time) {
        // Follows game time, but falls back to unscaled time at scale 0, where deltaTime would
        // keep the timer standing and the loop endless.
        timer += TimeManager::scale() != 0 ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
        if (text) {
            // Counting 100 to 150 over 2 seconds, a timer of 0.5 gives 112.5, shown as 112.
            const float shown = static_cast<float>(from) + static_cast<float>(to - from) * timer / time;
            text->setText(std::to_string(static_cast<long long>(std::trunc(shown))));
        }
        co_await engine::NextFrame{};
    }
    // The last pass can have a timer beyond `time`, so the exact end value is written once more.
    if (text) {
        text->setText(std::to_string(to));
    }
    if (callback) {
        callback();
    }
}

// Switches off only, never back on, so a second call from the other count changes nothing more.
void RewardResponses::ToggleWatchAdButton() {
    if (auto* reward = gameObject()->GetComponent<WatchAdGetReward>()) {
        reward->setEnabled(false);
        if (reward->watchAdButton) {
            reward->watchAdButton->gameObject()->SetActive(false);
        }
    }
    if (auto* twoStates = gameObject()->GetComponent<WatchAdButtonWithTwoStates>()) {
        twoStates->setEnabled(false);
        WatchAdButtonWithTwoStates::ToggleActive(twoStates->availableObject, false);
    }
}

int RewardResponses::IntegerIn(const engine::Text* text, std::size_t skip) {
    if (text == nullptr) {
        return 0;
    }
    const std::string& shown = text->text();
    int value = 0;
    // The size test comes first because substr throws when `skip` lies beyond the end. For "x2"
    // and a skip of 1, the parser gets "2".
    if (shown.size() < skip || !engine::text::TryParseInt(std::string_view(shown).substr(skip), value)) {
        engine::Debug::LogError("RewardResponses: \"" + shown + "\" holds no whole number; it counts as 0");
        return 0;
    }
    return value;
}

} // namespace parkgame
