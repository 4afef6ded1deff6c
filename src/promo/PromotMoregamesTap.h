#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "src/promo/PromotMoregameTapButton.h"
#include "src/promo/PromotScrollList.h"

namespace parkgame {

// One tab of the more-games window: its order, its button, its window and the list in it, if any.
struct PromotMoregamesTap {
    int tapIndex = -1;
    // The window is switched off while it is hidden.
    bool disactiveInHide = true;
    engine::Ref<PromotMoregameTapButton> tapButton;
    engine::Ref<engine::RectTransform> tapWindow;
    engine::Ref<PromotScrollList> scrollList;

    template <class Builder> static void Describe(Builder& b) {
        b.field("tapIndex", &PromotMoregamesTap::tapIndex)
            .field("disactiveInHide", &PromotMoregamesTap::disactiveInHide)
            .field("tapButton", &PromotMoregamesTap::tapButton)
            .field("tapWindow", &PromotMoregamesTap::tapWindow)
            .field("scrollList", &PromotMoregamesTap::scrollList);
    }

    void CaculateScrollContentSize() const {
        if (scrollList) {
            scrollList->CaculateScrollContentSize();
        }
    }
    void SetButtonStateView(bool on) const {
        if (tapButton) {
            tapButton->SetButtonStateView(on);
        }
    }
    static PromotMoregamesTap* GetTapByButton(std::vector<PromotMoregamesTap>& taps,
                                              const PromotMoregameTapButton* button) {
        for (PromotMoregamesTap& tap : taps) {
            if (tap.tapButton.get() == button) {
                return &tap;
            }
        }
        return nullptr;
    }
};

} // namespace parkgame
