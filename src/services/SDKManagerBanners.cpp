// The SDK hub's banner operations and the per-frame choice between the ads banner and the house banner.
#include "engine/core/EnumNames.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "src/promo/VelmoriaManagers.h"
#include "src/services/IronSourceAdsManagers.h"
#include "src/services/SDKBannerAdComponent.h"
#include "src/services/SDKManager.h"

namespace parkgame {

namespace {

// Asked by whether it is wanted rather than whether it shows: one that stopped being ready still counts as
// shown, and would come back on its own once ready again.
void HideHouseBanner(VelmoriaManagers* house) {
    if (house != nullptr && VelmoriaManagers::isBannerWantShowNow) {
        house->HideBannerAd();
    }
}

// Both callers log before they change the stored object, so the "Pre Special" part names the one
// held until then, or " null" when none is held.
void LogSpecialOption(std::string_view what, const SDKBannerAdComponent& component,
                      const engine::Ref<engine::GameObject>& stored) {
    engine::Debug::Log(std::string(what) + engine::EnumToString(component.promotBannerOption) + " --> Pre Special" +
                       (stored ? stored->name() : std::string(" null")) + " --> Time " +
                       engine::text::ToString(engine::Time::time()));
}

} // namespace

// Running the choice every frame lets a change in the switch, the locks or the house banner's
// readiness take effect without its source having to call the hub.
void SDKManager::Update() {
    CheckPromotBannerState(specialPromotBannerOptionBanenr.get());
}

// The request is logged before the switch is tested, so a refused load still leaves a line showing
// the switch's value. Without a wrapper instance the request is dropped, not queued.
void SDKManager::LoadBannerAd(const BannerShowOptions& options, bool hide) {
    engine::Debug::Log(engine::text::Format("LoadBannerAd : {0} --> Hide : {1} --> Time :{2}", isAdmobBannerOpen, hide,
                                            engine::Time::time()));
    if (!isAdmobBannerOpen) {
        return;
    }
    if (IronSourceAdsManagers* wrapper = IronSourceAdsManagers::Instance()) {
        wrapper->LoadBanner(options, hide);
    }
}

void SDKManager::ShowBannerAd(const BannerShowOptions& options) {
    engine::Debug::Log("ShowBanner : " + engine::text::ToString(isAdmobBannerOpen) +
                       "--> Time :" + engine::text::ToString(engine::Time::time()));
    if (!isAdmobBannerOpen) {
        return;
    }
    if (IronSourceAdsManagers* wrapper = IronSourceAdsManagers::Instance()) {
        wrapper->ShowBannerAd(options);
    }
}

void SDKManager::LoadBannerAd(bool hide) {
    // A copy: the wrapper overwrites its last options while it reloads.
    const BannerShowOptions last = IronSourceAdsManagers::preBannerShowOptions;
    LoadBannerAd(last, hide);
}

void SDKManager::ShowBannerAd() {
    // The other overload takes a reference, so the copy keeps its options fixed even if the
    // wrapper's shared ones are written during the call.
    const BannerShowOptions last = IronSourceAdsManagers::preBannerShowOptions;
    ShowBannerAd(last);
}

// The banner switch is not consulted, so a banner shown before the switch went off can still be
// hidden.
void SDKManager::HideBannerAd() {
    engine::Debug::Log("HideBannerAd : --> Time :" + engine::text::ToString(engine::Time::time()));
    if (IronSourceAdsManagers* wrapper = IronSourceAdsManagers::Instance()) {
        wrapper->HideBannerAd();
    }
}

void SDKManager::DestroyBannerAd() {
    engine::Debug::Log("DestroyBannerAd : --> Time :" + engine::text::ToString(engine::Time::time()));
    if (IronSourceAdsManagers* wrapper = IronSourceAdsManagers::Instance()) {
        wrapper->DestroyBannerAd();
    }
}

bool SDKManager::IsBannerAdReady(const BannerShowOptions& options) {
    return IronSourceAdsManagers::IsBannerAdReady(options);
}

bool SDKManager::IsBannerAdReady() {
    return IronSourceAdsManagers::IsBannerAdReady();
}

// Here the house banner is hidden without asking whether it is wanted. When CheckPromotBannerState
// takes the lock, its last step can show the house banner again in the same pass.
void SDKManager::LockBanner(engine::GameObject* item) {
    IronSourceAdsManagers::LockBanner(item);
    if (VelmoriaManagers* house = VelmoriaManagers::Instance()) {
        house->HideBannerAd();
    }
}

// Releasing a lock does not touch the house banner; the next CheckPromotBannerState decides what
// becomes of it.
void SDKManager::UnLockBanner(engine::GameObject* item) {
    IronSourceAdsManagers::UnLockBanner(item);
}

// There is one slot and the latest forcing component wins. If object A registers and then B, A is
// unlocked and B stored; a later removal of A no longer matches and changes nothing. Registering
// takes no lock: that waits until CheckPromotBannerState finds the house banner ready.
void SDKManager::AddSpecialPromotBannerOptionComponent(SDKBannerAdComponent* component) {
    if (component == nullptr) {
        return;
    }
    LogSpecialOption("AddSpecialPromotBannerOption ", *component, specialPromotBannerOptionBanenr);
    if (component->promotBannerOption != SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner) {
        return;
    }
    engine::GameObject* item = component->gameObject();
    // The object replaced gives up its lock, or the ads banner would stay hidden for good.
    if (specialPromotBannerOptionBanenr && specialPromotBannerOptionBanenr.get() != item) {
        UnLockBanner(specialPromotBannerOptionBanenr.get());
    }
    specialPromotBannerOptionBanenr = item;
}

void SDKManager::RemoveSpecialPromotBannerOptionComponent(SDKBannerAdComponent* component) {
    if (component == nullptr) {
        return;
    }
    LogSpecialOption("RemoveSpecialPromotBannerOption ", *component, specialPromotBannerOptionBanenr);
    if (specialPromotBannerOptionBanenr.get() != component->gameObject()) {
        return;
    }
    // The unlock has to come before the reference is cleared, because the reference supplies the
    // object to unlock.
    UnLockBanner(specialPromotBannerOptionBanenr.get());
    specialPromotBannerOptionBanenr = nullptr;
}

// Reads the hub through the field, not Instance(), so the check never creates one. The house
// banner may show in two cases: while the ads banner is still waiting to load, or when a special
// object holds a lock on the ads banner. Every early return first hides the house banner if it is
// wanted.
void SDKManager::CheckPromotBannerState(engine::GameObject* specialItem) {
    SDKManager* hub = instance.get();
    VelmoriaManagers* house = VelmoriaManagers::Instance();
    if (hub == nullptr || !hub->isAdmobBannerOpen || !IronSourceAdsManagers::IsWantShowShowBanner()) {
        HideHouseBanner(house);
        return;
    }
    // While the ads banner is waiting to load, this block is skipped, so the house banner can fill
    // in without any special object or lock.
    if (!IronSourceAdsManagers::IsWaitingLoadingBanner()) {
        if (specialItem == nullptr || house == nullptr) {
            HideHouseBanner(house);
            return;
        }
        if (!house->IsPromotBannerReady()) {
            // With no house banner to put in its place, the special object's lock is given up so
            // that it does not keep the ads banner hidden.
            UnLockBanner(specialItem);
            HideHouseBanner(house);
            return;
        }
        // The special object takes a lock only when there are none. If others hold locks and it is
        // not among them, the house banner is hidden too.
        if (!IronSourceAdsManagers::HasLockByItems()) {
            LockBanner(specialItem);
        } else if (!IronSourceAdsManagers::IsWaitingBySpecialItem(specialItem)) {
            HideHouseBanner(house);
            return;
        }
    }
    if (house == nullptr) {
        return;
    }
    // The comparison also writes the new placement into the house options, so it must run before
    // ShowBannerAd.
    const bool same =
        CheckBannerOptions(IronSourceAdsManagers::preBannerPosition(), IronSourceAdsManagers::preBannerSize(),
                           VelmoriaManagers::preBannerShowOptions);
    // A steady frame, with the same placement and the banner already showing, makes no call. A
    // changed size or position calls ShowBannerAd again even while it is showing.
    if ((!same || !VelmoriaManagers::IsInShowingBanner()) && house->IsPromotBannerReady()) {
        house->ShowBannerAd();
    }
}

// Any position other than Top becomes Botton. If the ads banner is at Top while the house options
// hold Botton with an equal size, the position is overwritten and the result is false; a second
// call with the same arguments returns true.
bool SDKManager::CheckBannerOptions(ads::BannerPosition position, PromotBannerType size,
                                    PromotBannerShowOptions& houseOptions) {
    const PromotBannerPosition wanted =
        position == ads::BannerPosition::Top ? PromotBannerPosition::Top : PromotBannerPosition::Botton;
    bool same = true;
    if (houseOptions.Position != wanted) {
        houseOptions.Position = wanted;
        same = false;
    }
    if (houseOptions.Size != size) {
        houseOptions.Size = size;
        same = false;
    }
    return same;
}

} // namespace parkgame
