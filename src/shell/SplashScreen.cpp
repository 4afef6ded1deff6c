/*
 * Runs the logos and the loading of the next scene side by side and joins them in the LoadScene
 * coroutine. Start begins the logo tweens through ShowLogo and, by a short delayed call,
 * Load_Scene. The logos' completion sets hasFinishLogo, which the coroutine polls after its load
 * is far enough. The scene operation in async is shared by the coroutine, CheckShowAd and the
 * panel's callbacks, and either of the last two can allow its activation. The first-start flag in
 * the prefs is read in Start and again when the scene is chosen, and only then written.
 */
#include "src/shell/SplashScreen.h"

#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "packages/tween/TransformTweens.h"
#include "packages/tween/Tweens.h"
#include "src/promo/PromotMoreGamesList.h"
#include "src/services/AnalyticsEvent.h"
#include "src/services/SDKManager.h"
#include "src/shell/TimeManager.h"

namespace parkgame {

void SplashScreen::SplashImage::Describe(engine::RecordBuilder<SplashImage>& t) {
    t.field("splashSprite", &SplashImage::splashSprite)
        .field("initColor", &SplashImage::initColor)
        .field("showColor", &SplashImage::showColor)
        .field("showDuration", &SplashImage::showDuration)
        .field("keepDuration", &SplashImage::keepDuration)
        .field("hideDuration", &SplashImage::hideDuration)
        .field("hideColor", &SplashImage::hideColor)
        .field("useScale", &SplashImage::useScale);
}

// The name "Load_Scene" also stands as a string in Start's Invoke call, so the two must be kept
// alike.
void SplashScreen::Describe(engine::TypeBuilder<SplashScreen>& t) {
    t.field("menuAnalyticsName", &SplashScreen::menuAnalyticsName)
        .field("showPromotMoreGameList", &SplashScreen::showPromotMoreGameList)
        .field("showSplashLoadingAd", &SplashScreen::showSplashLoadingAd)
        .field("additionPreloadSceneDelay", &SplashScreen::additionPreloadSceneDelay)
        .field("preloadScene", &SplashScreen::preloadScene)
        .field("firstStartUpScene", &SplashScreen::firstStartUpScene)
        .field("prefsKey_hasStartUpBefore", &SplashScreen::prefsKey_hasStartUpBefore)
        .field("splashImage", &SplashScreen::splashImage)
        .field("splashAnims", &SplashScreen::splashAnims)
        .op("Load_Scene", &SplashScreen::Load_Scene)
        .op("CheckShowAd", &SplashScreen::CheckShowAd)
        .op("ChangeScene", &SplashScreen::ChangeScene);
}

// Only a stored 1 counts as an earlier start; a missing key reads as 0, which means first start.
bool SplashScreen::hasStartUpBefore() const {
    return engine::Prefs::GetInt(prefsKey_hasStartUpBefore, 0) == 1;
}

void SplashScreen::setHasStartUpBefore(bool value) {
    engine::Prefs::SetInt(prefsKey_hasStartUpBefore, value ? 1 : 0);
}

void SplashScreen::Start() {
    if (PromotMoreGamesList* panel = PromotMoreGamesList::Instance()) {
        panel->InitWithCheckTimeout();
    }
    // On a first start LoadScene must skip the panel. This has to be decided here, because
    // LoadScene sets the flag before it reaches the panel and could no longer tell.
    if (!hasStartUpBefore()) {
        showPromotMoreGameList = false;
    }
    SDKManager::Instance();
    // Sets the wanted scale only: if an object still holds a freeze lock, the engine's scale stays
    // at 0.
    TimeManager::setScale(1);
    // The callback may come after this component is gone, so it holds a checked reference instead
    // of a bare this.
    engine::Ref<SplashScreen> self(this);
    ShowLogo([self] {
        if (self) {
            self->hasFinishLogo = true;
        }
    });
    // With no logo or one, loading starts after 1 second; with two or more, after 0.1 seconds.
    Invoke("Load_Scene", splashAnims.size() < 2 ? 1.0f : 0.1f);
}

// Clones the object under the given parent and switches the clone on, so the original may itself
// be inactive. Scale and position are then taken over as local values, which puts the clone
// exactly where the original stands.
engine::GameObject* SplashScreen::CopyObj(engine::GameObject* original, engine::Transform* parent) {
    auto copy = engine::Object::Instantiate(original, parent, false);
    copy->SetActive(true);
    copy->transform()->setLocalScale(original->transform()->localScale());
    copy->transform()->setLocalPosition(original->transform()->localPosition());
    return copy.get();
}

void SplashScreen::ShowLogo(std::function<void()> onFinished) {
    hasFinishLogo = false;
    tween::Sequence logos = tween::NewSequence();
    tween::Sequence scales = tween::NewSequence();
    // Without a splash image there is nothing to copy, and the loop below makes no round.
    engine::GameObject* original = splashImage ? splashImage->gameObject() : nullptr;
    for (std::size_t i = 0; i < splashAnims.size() && original != nullptr; ++i) {
        const SplashImage& logo = splashAnims[i];
        engine::GameObject* copy = CopyObj(original, original->transform()->parent());
        engine::Ref<engine::Image> image = copy->GetComponent<engine::Image>();
        image->setSprite(logo.splashSprite);
        image->color = logo.initColor;
        // The tween can outlive the image, so both accessors check the reference before they touch
        // the colour.
        auto getter = [image] { return image ? image->color : engine::Color(); };
        auto setter = [image](engine::Color color) {
            if (image) {
                image->color = color;
            }
        };
        tween::Sequence sequence = tween::NewSequence();
        sequence.Append(tween::To(getter, setter, logo.showColor, logo.showDuration).SetTarget(image.get()));
        sequence.AppendInterval(logo.keepDuration);
        // The last logo is never faded out: it keeps its show colour on screen until the next
        // scene replaces this one.
        bool last = i + 1 == splashAnims.size();
        if (logo.hideDuration > 0 && !last) {
            sequence.Append(tween::To(getter, setter, logo.hideColor, logo.hideDuration).SetTarget(image.get()));
        }
        if (logo.useScale) {
            // The copy grows by a tenth over the sum of its three times, 1.5 seconds with the
            // defaults.
            float total = logo.showDuration + logo.keepDuration + logo.hideDuration;
            scales.Append(tween::Scale(copy->transform(), copy->transform()->localScale() * 1.1f, total));
        }
        logos.Append(sequence);
    }
    engine::Debug::Log("SplashScreen -> ShowLogo -> " + std::to_string(splashAnims.size()) + " logos");
    logos.OnComplete([onFinished] {
        engine::Debug::Log("SplashScreen -> logos finished --> Time :" +
                           engine::text::FormatFloat(static_cast<float>(engine::Time::realtimeSinceStartup())));
        if (onFinished) {
            onFinished();
        }
    });
}

void SplashScreen::Load_Scene() {
    StartCoroutine(LoadScene());
}

// Waits in a fixed order: the optional preload, the main load up to the held activation, the
// logos, then one more frame before the panel or the activation.
engine::Coroutine SplashScreen::LoadScene() {
    AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}");
    if (!preloadScene.empty()) {
        auto preload = engine::SceneManager::LoadSceneAsync(preloadScene, engine::LoadSceneMode::Additive);
        // Progress is looked at once a second: a preload that reaches 0.8 after 2.3 seconds is
        // noticed at about 3, and the extra delay is added to that. A null operation skips the
        // polling but not the delay.
        while (preload && preload->progress() < 0.8f) {
            co_await engine::WaitForSeconds(1);
        }
        co_await engine::WaitForSeconds(additionPreloadSceneDelay);
    }
    // The special first scene is used only when one is named and the flag is still unset;
    // otherwise the scene with build index 1 is loaded.
    if (firstStartUpScene.empty() || hasStartUpBefore()) {
        async = engine::SceneManager::LoadSceneAsync(1);
    } else {
        async = engine::SceneManager::LoadSceneAsync(firstStartUpScene);
        if (showSplashLoadingAd) {
            // CheckShowAd reads this switch later, so clearing it here means no interstitial is
            // asked for on the way into the first scene.
            showSplashLoadingAd = false;
            engine::Debug::Log("diable showSplashLoadingAd while directly enter " + firstStartUpScene);
        }
    }
    // Must follow the choice above, which reads the flag. It comes before the null check, so a
    // start whose load gives no operation also counts.
    setHasStartUpBefore(true);
    if (!async) {
        co_return;
    }
    // With activation held, the load stops short of completion, so 0.9 and not 1 is taken as ready
    // below.
    async->setAllowSceneActivation(false);
    while (async->progress() < 0.9f) {
        co_await engine::EndOfFrame{};
    }
    // Ends when the logos' callback or ChangeScene has set the flag.
    while (!hasFinishLogo) {
        co_await engine::EndOfFrame{};
    }
    // The activation is allowed by CheckShowAd, after the frame: an activation allowed before the wait would
    // replace this scene within the frame and end the task before it asked for the interstitial.
    co_await engine::EndOfFrame{};
    PromotMoreGamesList* panel = showPromotMoreGameList ? PromotMoreGamesList::Instance() : nullptr;
    if (panel != nullptr) {
        engine::Ref<SplashScreen> self(this);
        // The first callback lets the next scene in and counts the popup; the second goes through
        // CheckShowAd, where allowing the activation again changes nothing.
        panel->ShowAndCheckAfterTimeout(
            [self] {
                if (!self) {
                    return;
                }
                if (self->async) {
                    self->async->setAllowSceneActivation(true);
                }
                AnalyticsEvent::LogEventCount(self->menuAnalyticsName + " house-ad page popup times {0}");
            },
            [self] {
                if (self) {
                    self->CheckShowAd(true);
                }
            });
        // From here the callbacks decide about the activation, so the direct path below must not
        // run as well.
        co_return;
    }
    engine::Debug::Log("SplashScreen -> activate the next scene");
    CheckShowAd(false);
}

// Allows the activation first and asks for the interstitial in the same call, while this component
// still exists. The argument is handed on to the hub and is true only on the way from the panel.
void SplashScreen::CheckShowAd(bool ignoreMoreGameList) {
    if (async) {
        async->setAllowSceneActivation(true);
    }
    if (showSplashLoadingAd) {
        SDKManager::ShowInterstitialAdByCheckAllAdTypes(ignoreMoreGameList, menuAnalyticsName, true);
    }
}

// Cuts the wait for the logos short. The scene still changes only once its load is ready, as
// LoadScene checks that first.
void SplashScreen::ChangeScene() {
    hasFinishLogo = true;
}

} // namespace parkgame
