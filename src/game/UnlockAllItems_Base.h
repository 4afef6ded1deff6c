#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Debug.h"
#include "packages/eventhub/EventHub.h"
#include "src/game/UnlockTypePanel.h"
#include "src/services/AnalyticsEvent.h"

namespace parkgame {

// An offer that unlocks a whole list of records at once. It stays visible while any record of its list is
// still locked; after any offer's success every offer re-tests its list. The panel's price and ways are
// those set on it in the scene.
template <class T> class UnlockAllItems_Base : public AnalyticsEvent {
public:
    static constexpr const char* kPurchaseRewardEvent = "PurchaseRewardEvent";

    engine::Ref<UnlockTypePanel> unlockTypePanel;
    std::vector<std::string> unlockSuccessMessages{std::string()};
    std::vector<std::shared_ptr<T>> allDatas;

    static bool HasLockItems(const std::vector<std::shared_ptr<T>>& datas) {
        for (const auto& data : datas) {
            if (data != nullptr && !data->isunlcok()) {
                return true;
            }
        }
        return false;
    }

    void SetDatas(std::vector<std::shared_ptr<T>> datas) {
        allDatas = std::move(datas);
        FreshState();
    }

    void FreshState() {
        const bool show = IsInShowCondition();
        UnlockTypePanel::ToggleOjectActive(gameObject(), show);
        if (unlockTypePanel) {
            unlockTypePanel->available = show;
        }
    }

    // Another offer's success changed the saved records; this offer's copies are read again first.
    void PurchaseRewardEvent() {
        for (const auto& data : allDatas) {
            if (data != nullptr && !data->Key.empty()) {
                data->LoadFromSavedData(data->Key);
            }
        }
        FreshState();
    }

    virtual void UnlockAllSuccess() {
        for (const auto& data : allDatas) {
            SetItemUnlock(*data);
        }
        eventhub::EventHub* hub = eventhub::EventHub::Default();
        for (const std::string& message : unlockSuccessMessages) {
            hub->PostNotification(this, message);
        }
        FreshState();
        hub->PostNotification(this, kPurchaseRewardEvent);
    }

    virtual void SetItemUnlock(T& data) { data.setIsunlcok(true); }

    virtual bool IsInShowCondition() { return HasLockItems(allDatas); }

    void Start() override {
        if (!unlockTypePanel) {
            engine::Debug::LogError(gameObject()->name() + ": the offer has no unlock panel");
            return;
        }
        unlockTypePanel->UpdatePriceTexts();
        unlockTypePanel->SetUnlockAnalyticsAction(analyticsKeyWord);
        engine::Ref<UnlockAllItems_Base> self(this);
        unlockTypePanel->SetUnlockSuccessCallback([self] {
            if (self) {
                self->UnlockAllSuccess();
            }
        });
        eventhub::EventHub::Default()->AddObserver(this, kPurchaseRewardEvent);
    }

protected:
    // The fields and operations every offer shares, for the Describe of a concrete offer.
    template <class Builder> static void DescribeOffer(Builder& t) {
        t.field("unlockTypePanel", &UnlockAllItems_Base::unlockTypePanel)
            .field("unlockSuccessMessages", &UnlockAllItems_Base::unlockSuccessMessages);
        t.op("FreshState", &UnlockAllItems_Base::FreshState)
            .op("PurchaseRewardEvent", &UnlockAllItems_Base::PurchaseRewardEvent);
    }
};

// An offer over records of a limited good; unlocks each record as the base does.
template <class T> class UnlockAllItems_LimitGood : public UnlockAllItems_Base<T> {
public:
    void SetItemUnlock(T& data) override { UnlockAllItems_Base<T>::SetItemUnlock(data); }
};

} // namespace parkgame
