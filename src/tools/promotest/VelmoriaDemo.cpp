/*
 * Connects a panel of drop-downs, fields and commands to the cross-promotion manager, the banner
 * component and the more-games panel. Start fetches the manager and, after initItemsDelay,
 * InitItems fills the controls from the current settings and then listens to them. From there a
 * change of platform or bundle is written to the manager, which is initialised again, and a change
 * of banner size or position is written to the banner's options, which closes and reloads the
 * banner. Most handles may be empty, and the commands behind them then do nothing.
 */
#include "src/tools/promotest/VelmoriaDemo.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/text/Case.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "packages/tween/Tweens.h"
#include "src/promo/PromotDebug.h"
#include "src/services/SDKManager.h"
#include "src/tools/promotest/WhileAlive.h"
#include "src/ui/MessageBox.h"

namespace parkgame::Velmoria {

namespace {

using engine::text::ToString;

// A missing field counts as empty text, so a link can be put together with either field absent.
std::string Text(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

bool IsOpenableLink(const std::string& link) {
    // Only the copy used for the test is lowered: "MAILTO:x" passes and is opened as typed. The
    // colon is part of each prefix, so "http:" and "httpsx:" fail.
    const std::string lowered = engine::text::ToLowerInvariant(link);
    return lowered.starts_with("mailto:") || lowered.starts_with("https:");
}

} // namespace

void VelmoriaDemo::Describe(engine::TypeBuilder<VelmoriaDemo>& t) {
    t.field("startHead", &VelmoriaDemo::startHead)
        .field("targetEmail", &VelmoriaDemo::targetEmail)
        .field("bundleDrowDown", &VelmoriaDemo::bundleDrowDown)
        .field("bundleInput", &VelmoriaDemo::bundleInput)
        .field("platform", &VelmoriaDemo::platform)
        .field("manager", &VelmoriaDemo::manager)
        .field("bannerType", &VelmoriaDemo::bannerType)
        .field("bannerPosition", &VelmoriaDemo::bannerPosition)
        .field("bannerAdItem", &VelmoriaDemo::bannerAdItem)
        .field("CullInstallFlagToggle", &VelmoriaDemo::CullInstallFlagToggle)
        .op("InitItems", &VelmoriaDemo::InitItems)
        .op("ChangeBundle", static_cast<void (VelmoriaDemo::*)(const std::string&)>(&VelmoriaDemo::ChangeBundle))
        .op("Init", &VelmoriaDemo::Init)
        .op("AddBundle", &VelmoriaDemo::AddBundle)
        .op("CheckReload", &VelmoriaDemo::CheckReload)
        .op("HideBannerAd", &VelmoriaDemo::HideBannerAd)
        .op("ShowBannerAd", &VelmoriaDemo::ShowBannerAd)
        .op("MoreGamesList_InitWithCheckTimeout", &VelmoriaDemo::MoreGamesList_InitWithCheckTimeout)
        .op("MoreGameList_ShowWithDelay", &VelmoriaDemo::MoreGameList_ShowWithDelay)
        .op("MoreGameList_ShowAndCheck", &VelmoriaDemo::MoreGameList_ShowAndCheck)
        .op("ShowTip", &VelmoriaDemo::ShowTip)
        .op("ShowInterstitialAds", &VelmoriaDemo::ShowInterstitialAds)
        .op("SendEmail", &VelmoriaDemo::SendEmail);
}

void VelmoriaDemo::Start() {
    manager = VelmoriaManagers::Instance();
    engine::Ref<VelmoriaDemo> self(this);
    // Tied to the panel, so that a panel destroyed within the second takes the call with it.
    tween::DelayedCall(
        initItemsDelay, [self] { self->InitItems(); }, true)
        .SetTarget(this);
}

// Each control is filled first and gets its listener after, so an event raised while filling
// cannot come back here as a user's change and initialise the manager or reload the banner. A
// control is skipped when it, or the object its value comes from, is absent.
void VelmoriaDemo::InitItems() {
    engine::Ref<VelmoriaDemo> self(this);
    using Change = void (VelmoriaDemo::*)(DropDownItem*);
    if (platform && manager) {
        platform->Init(manager->platform());
        platform->ValueChangeEvent.AddListener(WhileAlive(self, &VelmoriaDemo::ChangePlatform));
    }
    if (bundleDrowDown && manager) {
        bundleDrowDown->Init(manager->bundle());
        bundleDrowDown->ValueChangeEvent.AddListener(
            WhileAlive(self, static_cast<Change>(&VelmoriaDemo::ChangeBundle)));
    }
    if (bannerType && bannerAdItem) {
        bannerType->Init(bannerAdItem->ShowOption.Size);
        bannerType->ValueChangeEvent.AddListener(WhileAlive(self, &VelmoriaDemo::ChangeBannerType));
    }
    if (bannerPosition && bannerAdItem) {
        bannerPosition->Init(bannerAdItem->ShowOption.Position);
        bannerPosition->ValueChangeEvent.AddListener(WhileAlive(self, &VelmoriaDemo::ChangeBannerPosition));
    }
    if (CullInstallFlagToggle && manager) {
        CullInstallFlagToggle->setIsOn(manager->cullInstalledGames());
        // This listener is bound to the manager and not to the panel: the toggle's value goes
        // straight to SetCullInstallFlag.
        CullInstallFlagToggle->onValueChanged.AddListener(WhileAlive(manager, &VelmoriaManagers::SetCullInstallFlag));
    }
}

void VelmoriaDemo::ChangePlatform(DropDownItem* dropDown) {
    PromotPlatformType value = PromotPlatformType::Unknown;
    // Without a platform value in the selected entry the method returns, and the manager keeps its
    // platform and is not initialised again.
    if (dropDown == nullptr || !manager || !dropDown->TryGetEnumValue(value)) {
        return;
    }
    manager->setPlatform(value);
    Init();
}

void VelmoriaDemo::ChangeBundle(DropDownItem* dropDown) {
    if (dropDown != nullptr) {
        ChangeBundle(dropDown->Value());
    }
}

void VelmoriaDemo::ChangeBundle(const std::string& bundle) {
    if (!manager) {
        return;
    }
    // The bundle is set before Init, so the new initialisation runs with it.
    manager->setBundle(bundle);
    manager->Init(true);
}

void VelmoriaDemo::Init() {
    if (manager) {
        manager->Init(true);
    }
}

// Adds the typed id to the drop-down's choices and leaves the selection as it is. With choices a
// and b, typing c gives a, b, c; typing b leaves the two, as duplicates are not added.
void VelmoriaDemo::AddBundle() {
    if (!bundleInput || !bundleDrowDown) {
        return;
    }
    std::vector<std::string> items = bundleDrowDown->itemList;
    const std::string& typed = bundleInput->text();
    if (std::find(items.begin(), items.end(), typed) == items.end()) {
        items.push_back(typed);
    }
    // The items are a copy of the drop-down's list, so moving them away cannot disturb the Value()
    // read in the same call, whichever argument is evaluated first.
    bundleDrowDown->Init(std::move(items), bundleDrowDown->Value());
}

void VelmoriaDemo::ChangeBannerType(DropDownItem* dropDown) {
    PromotBannerType size = PromotBannerType::SmartBanner;
    if (dropDown == nullptr || !bannerAdItem || !dropDown->TryGetEnumValue(size)) {
        return;
    }
    // Stored in the component before the reload, so the banner loaded next has the new size among
    // its options.
    bannerAdItem->ShowOption.Size = size;
    CheckReload();
}

void VelmoriaDemo::ChangeBannerPosition(DropDownItem* dropDown) {
    ads::BannerPosition position = ads::BannerPosition::Top;
    if (dropDown == nullptr || !bannerAdItem || !dropDown->TryGetEnumValue(position)) {
        return;
    }
    bannerAdItem->ShowOption.Position = position;
    CheckReload();
}

// The order matters: the banner on show is closed before another is loaded with the current
// options.
void VelmoriaDemo::CheckReload() {
    HideBannerAd();
    ShowBannerAd();
}

void VelmoriaDemo::HideBannerAd() {
    if (bannerAdItem) {
        bannerAdItem->CloseBanner();
    }
}

void VelmoriaDemo::ShowBannerAd() {
    if (bannerAdItem) {
        bannerAdItem->LoadBannerAd();
    }
}

// Reports a missing panel but still returns the empty handle; what happens next is up to the
// caller.
engine::Ref<PromotMoreGamesList> VelmoriaDemo::CheckMoreGamesList() {
    engine::Ref<PromotMoreGamesList> list = PromotMoreGamesList::Instance();
    if (!list) {
        PromotDebug::LogError("Null Promot MoreGames List", gameObject());
    }
    return list;
}

void VelmoriaDemo::MoreGamesList_InitWithCheckTimeout() {
    engine::Ref<PromotMoreGamesList> list = CheckMoreGamesList();
    PromotDebug::LogError("MoreGamesList_InitWithCheckTimeout");
    // Reaching through an empty handle throws, and the engine logs it: the call follows regardless.
    list->InitWithCheckTimeout(list->defaultMaxTimeout);
}

// Starts the timeout check and asks for the panel right after, without forcing the timeout. With
// no more-games panel the first call throws, so the second is not reached.
void VelmoriaDemo::MoreGameList_ShowWithDelay() {
    MoreGamesList_InitWithCheckTimeout();
    MoreGameList_ShowAndCheck(false);
}

void VelmoriaDemo::MoreGameList_ShowAndCheck(bool forceTimeOut) {
    engine::Ref<PromotMoreGamesList> list = CheckMoreGamesList();
    PromotDebug::LogError("MoreGameList_ShowAndCheck,  forceTimeOut" + ToString(forceTimeOut));
    const std::string header = "Show MoreGameList With forceTimeOut:" + ToString(forceTimeOut);
    // The panel may be gone by the time the more-games panel answers.
    engine::Ref<VelmoriaDemo> self(this);
    // The header is captured by value because the answer may come after this method has returned;
    // both callbacks carry their own copy of the closure and differ only in the ending they pass.
    auto tip = [self, header](const char* outcome) {
        if (self) {
            self->ShowTip(header + outcome);
        }
    };
    list->ShowAndCheck([tip] { tip(" Success"); }, [tip] { tip(" Fail"); }, forceTimeOut);
}

void VelmoriaDemo::ShowTip(const std::string& info) {
    engine::Debug::Log("ShowTip: " + info);
    MessageBox::ShowTip(info, "OK", [] {
        // The box is looked up when OK is pressed rather than captured, so one that is gone by
        // then is simply skipped.
        if (MessageBox* box = MessageBox::Instance()) {
            box->CloseMessageBox();
        }
    });
}

void VelmoriaDemo::ShowInterstitialAds() {
    // Without the SDK manager no ad is requested, but the outcome line below is still written; it
    // gives the manager's state right after the request.
    if (SDKManager* hub = SDKManager::Instance()) {
        hub->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd);
    }
    // Headless, the log is where the outcome is read.
    engine::Debug::Log("ShowInterstitialAds: a house interstitial shows: " +
                       ToString(manager && manager->InShowingInterstitalTypePromotItem()));
}

void VelmoriaDemo::SendEmail() {
    // The two fields are joined as they stand: "mailto:" in the first and "someone" in the second
    // give "mailto:someone". The check below is made on the joined text, since the scheme may come
    // from either field; two empty fields give an empty link, which is refused.
    const std::string link = Text(startHead) + Text(targetEmail);
    engine::Debug::Log("SendEmail:" + link + " --> Time " + ToString(engine::Time::time()));
    if (!IsOpenableLink(link)) {
        engine::Debug::LogError("SendEmail: only mailto: and https: links are opened, refused: " + link, gameObject());
        return;
    }
    engine::Application::OpenURL(link);
}

} // namespace parkgame::Velmoria
