#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// Sizes set by hand for a layout group's child, over what its graphics would ask for. A size of -1
// is left to the other components; `ignoreLayout` takes the object out of its parent's layout.
class LayoutElement : public Behaviour, public ILayoutElement {
    ENGINE_COMPONENT(LayoutElement, Behaviour)
public:
    static void Describe(TypeBuilder<LayoutElement>& t);

    // Sizes are worked out when read; the layout pass relies on there being nothing to calculate.
    void CalculateLayoutInputHorizontal() final {}
    void CalculateLayoutInputVertical() final {}
    bool ignoreLayout() const { return ignoreLayout_; }
    void setIgnoreLayout(bool ignore);
    float minWidth() const override { return minWidth_; }
    void setMinWidth(float width);
    float minHeight() const override { return minHeight_; }
    void setMinHeight(float height);
    float preferredWidth() const override { return preferredWidth_; }
    void setPreferredWidth(float width);
    float preferredHeight() const override { return preferredHeight_; }
    void setPreferredHeight(float height);
    float flexibleWidth() const override { return flexibleWidth_; }
    void setFlexibleWidth(float width);
    float flexibleHeight() const override { return flexibleHeight_; }
    void setFlexibleHeight(float height);
    int layoutPriority() const override { return layoutPriority_; }
    void setLayoutPriority(int priority);

    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();

    bool ignoreLayout_ = false;
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

} // namespace engine
