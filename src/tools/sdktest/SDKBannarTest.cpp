/*
 * Connects three groups of drop-downs to the options of one banner component. Start shows the
 * current options in the drop-downs and then subscribes to them; a change writes the new value
 * into the component, selects it across its group and loads the banner again. The component holds
 * the options, so without it the methods do nothing. Size and position share TakeValue, while the
 * promotion option has its own path that closes the banner first and logs failures.
 */
#include "src/tools/sdktest/SDKBannarTest.h"

#include <exception>

#include "engine/log/Debug.h"

namespace parkgame {

namespace {

// Gives one pointer for each entry in the same order and filters nothing out. The pointers do not
// keep the drop-downs alive, so the list is built anew for each call and not stored.
std::vector<DropDownItem*> Pointers(const std::vector<engine::Ref<DropDownItem>>& dropDowns) {
    std::vector<DropDownItem*> pointers;
    for (const engine::Ref<DropDownItem>& dropDown : dropDowns) {
        pointers.push_back(dropDown.get());
    }
    return pointers;
}

// Takes the drop-down's value into `value` and selects it in every drop-down of the list; a value that does
// not parse is reported and leaves `value` as it was.
template <engine::NamedEnum EnumType>
void TakeValue(const DropDownItem* item, EnumType& value, const std::vector<engine::Ref<DropDownItem>>& dropDowns) {
    // The value parameter refers to the component's own option, so a successful parse has already
    // changed the banner's settings when the group is updated below.
    if (item == nullptr || !item->TryGetEnumValue(value)) {
        return;
    }
    DropDownItem::Init(value, Pointers(dropDowns));
}

} // namespace

void SDKBannarTest::Describe(engine::TypeBuilder<SDKBannarTest>& t) {
    t.field("admobBannerLoader", &SDKBannarTest::admobBannerLoader)
        .field("bannerSizeTypeItemList", &SDKBannarTest::bannerSizeTypeItemList)
        .field("positionTypeItemList", &SDKBannarTest::positionTypeItemList)
        .field("bannerPromotOptionTypeItemList", &SDKBannarTest::bannerPromotOptionTypeItemList);
    t.op("CloseBannerAd", &SDKBannarTest::CloseBannerAd).op("ShowBannerAd", &SDKBannarTest::ShowBannerAd);
}

void SDKBannarTest::Start() {
    if (!admobBannerLoader) {
        return;
    }
    // The drop-downs are filled before the listeners are added, so this first selection cannot
    // reach the Change methods and load a banner.
    DropDownItem::Init(admobBannerLoader->ShowOption.Size, Pointers(bannerSizeTypeItemList));
    DropDownItem::Init(admobBannerLoader->ShowOption.Position, Pointers(positionTypeItemList));
    DropDownItem::Init(admobBannerLoader->promotBannerOption, Pointers(bannerPromotOptionTypeItemList));
    engine::Ref<SDKBannarTest> self(this);
    // Turns a Change method into a listener that checks that this panel still exists before
    // calling it, as the drop-downs can outlive the panel.
    auto listen = [self](void (SDKBannarTest::*change)(DropDownItem*)) {
        return [self, change](DropDownItem* item) {
            if (self) {
                (self.get()->*change)(item);
            }
        };
    };
    DropDownItem::AddListener(listen(&SDKBannarTest::ChangeAdmobBannerSizeType), Pointers(bannerSizeTypeItemList));
    DropDownItem::AddListener(listen(&SDKBannarTest::ChangeLayoutPosition), Pointers(positionTypeItemList));
    DropDownItem::AddListener(listen(&SDKBannarTest::ChangeAdmobBannerPromotOptionType),
                              Pointers(bannerPromotOptionTypeItemList));
}

void SDKBannarTest::ChangeAdmobBannerSizeType(DropDownItem* item) {
    if (!admobBannerLoader) {
        return;
    }
    TakeValue(item, admobBannerLoader->ShowOption.Size, bannerSizeTypeItemList);
    // Runs even if no value was taken; the banner is then loaded again with its old size.
    admobBannerLoader->LoadBannerAd();
}

void SDKBannarTest::ChangeLayoutPosition(DropDownItem* item) {
    if (!admobBannerLoader) {
        return;
    }
    TakeValue(item, admobBannerLoader->ShowOption.Position, positionTypeItemList);
    admobBannerLoader->LoadBannerAd();
}

void SDKBannarTest::ChangeAdmobBannerPromotOptionType(DropDownItem* item) {
    if (!admobBannerLoader) {
        return;
    }
    try {
        // The old banner is closed before the value is read, so it is gone even when reading
        // fails.
        admobBannerLoader->CloseBanner();
        if (item == nullptr) {
            throw std::invalid_argument("no drop-down changed");
        }
        // The assignment happens only after the value has been read, so an exception leaves the
        // previous option in place.
        admobBannerLoader->promotBannerOption = item->GetEnumValue<SDKBannerAdComponent::PromotBannerOption>();
        DropDownItem::Init(admobBannerLoader->promotBannerOption, Pointers(bannerPromotOptionTypeItemList));
    } catch (const std::exception& failure) {
        engine::Debug::LogError(failure.what(), this);
    }
    // Outside the try block, so that a failed change still brings a banner back, with the option
    // it had before.
    admobBannerLoader->LoadBannerAd();
}

void SDKBannarTest::CloseBannerAd() {
    if (admobBannerLoader) {
        admobBannerLoader->CloseBanner();
    }
}

void SDKBannarTest::ShowBannerAd() {
    if (admobBannerLoader) {
        admobBannerLoader->LoadBannerAd();
    }
}

} // namespace parkgame
