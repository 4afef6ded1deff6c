#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

// Base of the components that draw their object. Cameras test each enabled renderer every frame;
// when it comes into the view of any camera the behaviours of its object get OnBecameVisible, and
// OnBecameInvisible when no camera sees it any more, so the two calls always alternate. Disabling or
// destroying the renderer while it is seen counts as leaving the view. An inactive object receives
// nothing: when it is active again its behaviours hear of the change, if there was one, in the next
// test.
class Renderer : public Behaviour {
    ENGINE_COMPONENT(Renderer, Behaviour)
public:
    static void Describe(TypeBuilder<Renderer>& t);

    // Slots may be empty.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first slot; none when there is no slot.
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copies of its materials, made on first use, so that changing them changes no
    // other renderer. Empty slots stay empty.
    std::vector<std::shared_ptr<Material>> materials();
    void setMaterials(std::vector<std::shared_ptr<Material>> materials) { setSharedMaterials(std::move(materials)); }
    std::shared_ptr<Material> material();
    void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }

    // The world-space box around what it draws; when there is nothing to draw, an empty box at the
    // object's position.
    Bounds bounds() const;
    bool isVisible() const { return visible_; }

    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    // The world-space box around what it draws; false when it has nothing to draw.
    virtual bool WorldBounds(Bounds& box) const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Visibility;
    std::shared_ptr<Material> OwnCopy(std::size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    // Which slots hold a copy this renderer made.
    std::vector<bool> ownCopies_;
    bool visible_ = false;
    // What the behaviours of the object were last told.
    bool announcedVisible_ = false;
    int visibilitySlot_ = -1;
};

} // namespace engine
