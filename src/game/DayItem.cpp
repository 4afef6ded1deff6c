/*
 * Presents one bonus day and pays it out. Awake adds a sound source, looks up the animator and
 * writes the amount. For today's item, ShowAnimate changes the caption and a second later
 * PlayGetCoins saves the coins together with the onPaid callback, changing the item's look only if
 * that succeeds. SetToHasGet gives an earlier day its claimed look without paying or playing
 * anything. Text and image references are tested before use, so an item may leave some of them
 * out.
 */
#include "src/game/DayItem.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsTransaction.h"
#include "src/game/Main.h"
#include "src/shell/SoundSetting.h"

namespace parkgame {

namespace {

// The sprite goes in first because the native size is taken from it.
void SetSprite(engine::Image* target, const std::shared_ptr<engine::Sprite>& sprite) {
    target->setSprite(sprite);
    target->SetNativeSize();
}

} // namespace

void DayItem::Describe(engine::TypeBuilder<DayItem>& t) {
    t.field("day", &DayItem::day)
        .field("image", &DayItem::image)
        .field("money", &DayItem::money)
        .field("hasImage", &DayItem::hasImage)
        .field("coins", &DayItem::coins)
        .field("moneyHeadStr", &DayItem::moneyHeadStr)
        .field("hideMoney", &DayItem::hideMoney)
        .field("todayColor", &DayItem::todayColor)
        .field("todayMoneyColor", &DayItem::todayMoneyColor)
        .field("sound", &DayItem::sound)
        .field("dayItemBg", &DayItem::dayItemBg)
        .field("notGetBgSprite", &DayItem::notGetBgSprite)
        .field("hasGetBgSprite", &DayItem::hasGetBgSprite)
        .field("todayItemBg", &DayItem::todayItemBg)
        .field("todayItemBgSprite", &DayItem::todayItemBgSprite);
    t.op("ShowAnimate", &DayItem::ShowAnimate)
        .op("PlayGetCoins", &DayItem::PlayGetCoins)
        .op("SetToHasGet", &DayItem::SetToHasGet)
        .op("SetToNoGet", &DayItem::SetToNoGet)
        .op("PlaySound", &DayItem::PlaySound);
}

void DayItem::Awake() {
    // The source and the animator are found at run time, which is why Describe lists neither
    // getCoinsAudio nor showAnimator.
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    SoundSetting::AdditionSoundAudio(source, false);
    source->setClip(sound);
    source->loop = false;
    source->playOnAwake = false;
    getCoinsAudio = source;
    showAnimator = gameObject()->GetComponent<engine::Animator>();
    ShowMoneyCaption();
}

void DayItem::ShowMoneyCaption() {
    if (money) {
        // With the default head and 50 coins this reads "+ 50".
        money->setText(hideMoney ? std::string() : moneyHeadStr + std::to_string(coins));
    }
}

void DayItem::ShowAnimate() {
    if (day) {
        day->setText("TODAY");
    }
    if (todayItemBg) {
        SetSprite(todayItemBg, todayItemBgSprite);
    }
    // The delay leaves a second between the "TODAY" caption and the payment. onPaid has to be set
    // by then, and DailyBonusCtrl sets it before calling this method.
    Invoke("PlayGetCoins", 1);
}

void DayItem::PlayGetCoins() {
    // The coins and the claim of the day land together, so that a restart neither loses nor repeats them.
    const bool paid = engine::PrefsTransaction::RunAndSave("The daily bonus was not paid: ", [this] {
        std::shared_ptr<GDEUserDataData> user = Main::Sington()->GetUserData();
        user->setMoney(user->money() + coins);
        // Runs inside the transaction, so the claim is saved or undone with the coins. Without a
        // callback the coins are still paid, but no claim is recorded.
        if (onPaid) {
            onPaid();
        }
    });
    // After a failed save the item keeps its unclaimed look and stays silent.
    if (!paid) {
        return;
    }
    if (day) {
        day->color = todayColor;
    }
    if (money) {
        money->color = todayMoneyColor;
        // Written without regard to hideMoney, so a day that kept its amount hidden reveals it
        // once paid.
        money->setText(moneyHeadStr + std::to_string(coins));
    }
    if (image) {
        image->setEnabled(false);
    }
    if (hasImage) {
        hasImage->setEnabled(true);
    }
    if (showAnimator) {
        showAnimator->SetTrigger("GetCoins");
    }
    ShowClaimedBackground();
    PlaySound();
}

void DayItem::SetToHasGet() {
    if (money) {
        money->setText("");
    }
    if (image) {
        image->setEnabled(false);
    }
    if (hasImage) {
        hasImage->setEnabled(true);
    }
    ShowClaimedBackground();
}

void DayItem::SetToNoGet() {
    if (dayItemBg && notGetBgSprite && hasGetBgSprite) {
        SetSprite(dayItemBg, notGetBgSprite);
    }
}

void DayItem::ShowClaimedBackground() {
    // Both sprites must be set although only one is used here, so an item with half the pair keeps
    // its background in either state.
    if (dayItemBg && notGetBgSprite && hasGetBgSprite) {
        SetSprite(dayItemBg, hasGetBgSprite);
    }
}

void DayItem::PlaySound() {
    // A day without a sound set has nothing to play.
    if (getCoinsAudio && getCoinsAudio->clip()) {
        getCoinsAudio->Play();
    }
}

} // namespace parkgame
