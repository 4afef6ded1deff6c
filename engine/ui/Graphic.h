#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Base of everything a canvas draws: a tinted rectangle that may take pointer events. The object
// always has a rect transform; one is put in place of a plain transform when the graphic is added.
class Graphic : public Behaviour, public ILayoutElement {
    ENGINE_COMPONENT(Graphic, Behaviour)
public:
    static void Describe(TypeBuilder<Graphic>& t);

    Color color = Color::white();
    // Whether pointer events find this graphic.
    bool raycastTarget = true;

    // An extra alpha that controls apply over the colour, such as a toggle hiding its check mark; 1
    // unless a control sets it.
    float controlAlpha() const { return controlAlpha_; }
    void setControlAlpha(float alpha) { controlAlpha_ = alpha; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas among this object and its parents.
    Canvas* canvas() const { return canvasVersion_ == Canvas::hierarchyVersion() ? canvas_.get() : FindCanvas(); }
    // The texture it draws, when it draws one.
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
    // Sizes the rectangle to what it shows at one pixel per canvas unit; nothing for a plain graphic.
    virtual void SetNativeSize() {}

    // Sizes are worked out when read; the layout pass relies on there being nothing to calculate.
    void CalculateLayoutInputHorizontal() final {}
    void CalculateLayoutInputVertical() final {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override { return 0; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return 0; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }
    // Both axes' sizes at once, as the six reads above give them: the layout pass reads every graphic
    // it places, and one call in place of six leaves out the work they share.
    virtual void GetLayoutSizes(LayoutUtility::Sizes (&sizes)[2]) const;

    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Tells the layout that the sizes this graphic asks for have changed.
    void SetLayoutDirty();

private:
    Canvas* FindCanvas() const;

    float controlAlpha_ = 1;
    mutable Ref<Canvas> canvas_;
    mutable std::uint64_t canvasVersion_ = ~std::uint64_t{0};
};

} // namespace engine
