#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace parkgame {

// Mirrors a UI element's layout values every frame, and moves the element's anchors onto its own
// pivot point in the parent while it keeps its place and size.
class RectTransformInfoViewer : public engine::Behaviour {
    ENGINE_COMPONENT(RectTransformInfoViewer, engine::Behaviour)
public:
    struct RectValueInfo {
        engine::Vector2 anchoredPosition{0, 0};
        engine::Vector3 anchoredPosition3D{0, 0, 0};
        engine::Vector2 anchorMax{0, 0};
        engine::Vector2 anchorMin{0, 0};
        engine::Vector2 offsetMax{0, 0};
        engine::Vector2 offsetMin{0, 0};
        engine::Vector2 pivot{0, 0};
        engine::Rect rect;
        engine::Vector2 rectSize{0, 0};
        engine::Vector2 sizeDelta{0, 0};
        // The pivot point as a fraction of the parent's rectangle.
        engine::Vector2 inParentAnchor{0, 0};

        static void Describe(engine::RecordBuilder<RectValueInfo>& t);
        void GetValueInfo(const engine::RectTransform* rectTransform);
    };

    engine::Ref<engine::RectTransform> targetRect;
    RectValueInfo valueInfo;

    static void Describe(engine::TypeBuilder<RectTransformInfoViewer>& t);

    void Reset() override;
    void Update() override;
    void SetHorizontalToParentAnchor();
    void SetVerticalToParentAnchor();
    void SetAllAnchorToParentAnchor();

    static void SetToParentAnchorByAxis(engine::RectTransform* rect, engine::Vector2 anchor,
                                        engine::RectTransform::Axis axis);
    static void SetToParentAnchorBothAxis(engine::RectTransform* rect, engine::Vector2 anchor);
    static engine::Vector2 CaculateInParentAnchor(const engine::RectTransform* rect);
    static float CaculateAnchorPosition(float currentPosition, float parentSizeValue, float contentAnchorMin,
                                        float contentAnchorMax, float contentPivot);
};

} // namespace parkgame
