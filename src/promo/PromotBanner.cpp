/*
 * Supplies the banner's game from the manager and lays its card out against the chosen edge. Load
 * displays the banner, then stores the type and position through SetToTargetLayout, and
 * FreshLayout turns them into a size and a place. The size comes from the preset list for the
 * current orientation, scaled by the canvas reference width. If the preset, scaler or card is
 * absent, the card keeps its previous layout.
 */
#include "src/promo/PromotBanner.h"

#include <cmath>

#include "engine/core/EnumNames.h"
#include "engine/text/Format.h"
#include "src/promo/PromotCanvasOrientation.h"
#include "src/promo/PromotDebug.h"
#include "src/promo/VelmoriaManagers.h"

namespace parkgame {

void PromotBanner::Describe(engine::TypeBuilder<PromotBanner>& t) {
    t.field("nowType", &PromotBanner::nowType)
        .field("nowPosition", &PromotBanner::nowPosition)
        .field("bannerSizeLandscapePreset", &PromotBanner::bannerSizeLandscapePreset)
        .field("bannerSizePortraitPreset", &PromotBanner::bannerSizePortraitPreset);
}

// The first entry of the type wins, and null means there is none. The pointer refers into the
// list, so it must not be kept across changes to that list.
const PromotBanner::PromotBannerSizePreset*
PromotBanner::PromotBannerSizePreset::GetSizePreset(const std::vector<PromotBannerSizePreset>& list,
                                                    PromotBannerType type) {
    for (const PromotBannerSizePreset& preset : list) {
        if (preset.type == type) {
            return &preset;
        }
    }
    return nullptr;
}

engine::Vector2 PromotBanner::PromotBannerSizePreset::GetBannerSize(float canvasWidth) const {
    // Only the width scales: a share of 0.6 on a reference width of 1920 gives 1152, while the
    // height is used as given.
    return {lengthRation * std::trunc(canvasWidth), heightPreset};
}

bool PromotBanner::IsPromotInfoReady() {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    return manager != nullptr && manager->IsPromotBannerReady();
}

PromotGame PromotBanner::GetPromotInfo(const PromotGame& cullItem) {
    VelmoriaManagers* manager = VelmoriaManagers::_instance.get();
    // Without a manager the answer is null, matching IsPromotInfoReady, which is then false.
    return manager != nullptr ? manager->GetPromotBannerInfo(true, cullItem) : nullptr;
}

engine::CanvasScaler* PromotBanner::canvasScaler() {
    // Looked up on first use and kept; a failed search is repeated on the next call.
    if (!_canvasScaler) {
        _canvasScaler = GetComponentInParent<engine::CanvasScaler>(true);
    }
    return _canvasScaler.get();
}

const std::vector<PromotBanner::PromotBannerSizePreset>& PromotBanner::bannerSizePreset() const {
    // Any orientation other than LandscapeLeft gets the portrait list.
    return PromotCanvasOrientation::screenOrientation() == engine::ScreenOrientation::LandscapeLeft
               ? bannerSizeLandscapePreset
               : bannerSizePortraitPreset;
}

void PromotBanner::FreshLayout() {
    const PromotBannerSizePreset* preset = PromotBannerSizePreset::GetSizePreset(bannerSizePreset(), nowType);
    PromotDebug::Log(engine::text::Format("Type {0}, Position {1}", engine::EnumToString(nowType),
                                          engine::EnumToString(nowPosition)));
    if (preset == nullptr) {
        PromotDebug::Log("Not Such Type Banner:" + engine::EnumToString(nowType));
        return;
    }
    engine::CanvasScaler* scaler = canvasScaler();
    engine::RectTransform* rect = detailItem ? detailItem->rectTransform() : nullptr;
    if (scaler == nullptr || rect == nullptr) {
        PromotDebug::LogError("PromotBanner: no canvas scaler or card to lay out; the layout stays", this);
        return;
    }
    const engine::Vector2 size = preset->GetBannerSize(scaler->referenceResolution().x);
    PromotDebug::Log(gameObject()->name() + " -> banner size :" + engine::text::ToString(size.x) + "," +
                     engine::text::ToString(size.y));
    const bool top = nowPosition == PromotBannerPosition::Top;
    // Both anchors sit at one point in the middle of the edge, so the card is centred
    // horizontally.
    const engine::Vector2 anchor(0.5f, top ? 1.0f : 0.0f);
    // Anchors and pivot first: the size then holds whatever anchors the template had.
    rect->setPivot({0.5f, 0.5f});
    rect->setAnchorMin(anchor);
    rect->setAnchorMax(anchor);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    // The pivot is the card's centre, so half the height brings its outer edge flush: a height of
    // 100 gives -50 at the top and 50 at the bottom.
    rect->setAnchoredPosition({0, top ? -size.y / 2 : size.y / 2});
}

void PromotBanner::SetToTargetLayout(PromotBannerType type, PromotBannerPosition position) {
    nowType = type;
    nowPosition = position;
    FreshLayout();
}

PromotBanner* PromotBanner::Load(engine::Ref<PromotBanner>& banner, PromotBannerType type,
                                 PromotBannerPosition position) {
    PromotBanner* shown = Display(banner);
    // When nothing is displayed there is nothing to lay out, and the caller receives null.
    if (shown != nullptr) {
        shown->SetToTargetLayout(type, position);
    }
    return shown;
}

} // namespace parkgame
