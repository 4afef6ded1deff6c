/*
 * Registers a loader for image files where any texture is accepted, and sizes a raw image to the
 * pixels its window shows.
 */
#include "engine/ui/RawImage.h"

#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Lets data name any texture ({"asset": path}); files are read as pixel textures.
std::shared_ptr<Asset> LoadAnyTexture(const std::filesystem::path&, const std::string& path) {
    return Resources::Load<Texture2D>(path);
}

const ResourceLoaderRegistration anyTexture(typeid(Texture), {".png", ".jpg", ".jpeg"}, LoadAnyTexture);

} // namespace

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
}

void RawImage::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!texture || rect == nullptr) {
        return;
    }
    // A 256 by 128 texture with a window 0.5 wide and 1 high gives 128 by 128.
    Vector2 size{static_cast<float>(texture->width()) * uvRect.width,
                 static_cast<float>(texture->height()) * uvRect.height};
    // Using the minimum anchor for both collapses their span to zero, so the size delta is the
    // whole size.
    rect->SetPlacement(rect->anchorMin(), rect->anchorMin(), rect->anchoredPosition(), size);
}

} // namespace engine
