#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "src/promo/VideoFitType.h"

namespace parkgame {

// Sizes a video image to fit a limit area by one of six rules, every frame.
class PromotVideoAspectAdjust : public engine::Behaviour {
    ENGINE_COMPONENT(PromotVideoAspectAdjust, engine::Behaviour)
public:
    AspectAdjustType adjustType = AspectAdjustType::NoScaling;
    engine::Vector2 limitAreaSize{96, 96};
    // Kept while no source texture exists.
    engine::Vector2 videoSourceSize{100, 100};
    // Limit size over source size per axis, then the scale used for the height.
    engine::Vector3 sizeScale{1, 1, 1};
    engine::Vector2 targetSize{100, 100};
    engine::Ref<engine::RectTransform> limitAreaRect;
    engine::Ref<engine::RectTransform> _adjustTargetRect;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::RawImage> videoImage;
    engine::Ref<engine::Image> spriteImage;

    static void Describe(engine::TypeBuilder<PromotVideoAspectAdjust>& t);

    void Update() override { FreshImageSize(); }

    void FreshImageSize();
    // The raw image's rect, else the image's; none without either.
    engine::RectTransform* adjustTargetRect();
    // The video player's texture, else the raw image's, else the image's sprite's.
    std::shared_ptr<engine::Texture> sourceTexture() const;

    // The target size of a source of `source` pixels in a limit of `limit` by `type`; `scale` gets the
    // per-axis scales and the one used for the height.
    static engine::Vector2 FitSize(AspectAdjustType type, engine::Vector2 limit, engine::Vector2 source,
                                   engine::Vector3& scale);
    // None for a missing component; the kept rect when it belongs to the component's object; else the
    // component's rect, which is kept.
    template <class T>
    static engine::RectTransform* CheckAndGetRectTransform(engine::Ref<engine::RectTransform>& kept, T* component);
};

template <class T>
engine::RectTransform* PromotVideoAspectAdjust::CheckAndGetRectTransform(engine::Ref<engine::RectTransform>& kept,
                                                                         T* component) {
    if (component == nullptr) {
        return nullptr;
    }
    engine::RectTransform* rect = kept.get();
    if (rect != nullptr && rect->gameObject() == component->gameObject()) {
        return rect;
    }
    if constexpr (std::is_base_of_v<engine::Graphic, T>) {
        rect = component->rectTransform();
    } else {
        rect = component->template GetComponent<engine::RectTransform>();
    }
    kept = rect;
    return rect;
}

} // namespace parkgame
