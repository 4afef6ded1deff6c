/*
 * Keeps a renderer's material slots and enters it in Visibility while it is enabled. Two lists of
 * equal length work together: materials_ holds what each slot draws with, and ownCopies_ tells
 * whether this renderer made it. The setters clear the flags, and the material getters that hand
 * out own copies go through OwnCopy, which sets them.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Visibility.h"

namespace engine {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    // Both names lead to the shared list, so reading "materials" through the description makes no
    // copies.
    t.property("sharedMaterials", &Renderer::sharedMaterials, &Renderer::setSharedMaterials)
        .property("materials", &Renderer::sharedMaterials, &Renderer::setSharedMaterials)
        .field("sortingOrder", &Renderer::sortingOrder)
        .field("sortingLayerName", &Renderer::sortingLayerName);
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownCopies_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.resize(1);
        ownCopies_.resize(1);
    }
    materials_.front() = std::move(material);
    ownCopies_.front() = false;
}

// The copy replaces the shared material in its slot, so sharedMaterial returns the copy from then
// on. The flag keeps a second call from copying again. The slot must be below materials_.size().
std::shared_ptr<Material> Renderer::OwnCopy(std::size_t slot) {
    if (materials_[slot] && !ownCopies_[slot]) {
        auto copy = std::make_shared<Material>(*materials_[slot]);
        copy->name += " (Instance)";
        materials_[slot] = std::move(copy);
        ownCopies_[slot] = true;
    }
    return materials_[slot];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t slot = 0; slot < materials_.size(); ++slot) {
        OwnCopy(slot);
    }
    return materials_;
}

std::shared_ptr<Material> Renderer::material() {
    return materials_.empty() ? nullptr : OwnCopy(0);
}

Bounds Renderer::bounds() const {
    Bounds box;
    if (!WorldBounds(box)) {
        box = Bounds(transform()->position(), Vector3(0, 0, 0));
    }
    return box;
}

void Renderer::OnEnable() {
    Visibility::Add(*this);
}

void Renderer::OnDisable() {
    Visibility::Remove(*this);
}

} // namespace engine
