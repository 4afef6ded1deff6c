/*
 * Backs each drawing target with a Texture2D made on demand, and runs a pool of temporary targets.
 * Drawing and sampling reach the pixels through colorBuffer, which makes them when missing, so a
 * released texture comes back blank instead of failing. GetTemporary marks a pool entry as in use,
 * ReleaseTemporary marks it free and notes the frame, and a sweep at the end of the frame drops
 * entries left free too long. Which target is active is kept by Graphics, not here.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/render/AssetFileReader.h"
#include "engine/render/Graphics.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Frames a released temporary waits for reuse before it is freed.
constexpr int kTemporaryLifetimeFrames = 15;

// An entry stays in the pool while it is lent out. It starts in use because it is made for a
// caller who receives it at once; releasedFrame means something only while inUse is false.
struct Temporary {
    std::shared_ptr<RenderTexture> texture;
    bool inUse = true;
    int releasedFrame = 0;
};

std::vector<Temporary>& Pool() {
    static std::vector<Temporary> pool;
    return pool;
}

// A texture released in frame 100 is still kept in frame 115 and dropped in frame 116, as the
// difference must exceed 15. Erasing gives up the pool's reference only, so a caller still holding
// the pointer keeps the texture alive.
void FreeUnusedTemporaries() {
    int now = Time::frameCount();
    std::erase_if(Pool(), [now](const Temporary& each) {
        return !each.inUse && now - each.releasedFrame > kTemporaryLifetimeFrames;
    });
}

// A render texture file: {"width": 256, "height": 256, "depth": 16}.
std::shared_ptr<Asset> LoadRenderTexture(const std::filesystem::path& file, const std::string&) {
    AssetFileReader reader(file);
    int width = 256;
    int height = 256;
    int depth = 0;
    if (!reader.Parse() || !reader.Read("width", width) || !reader.Read("height", height) ||
        !reader.Read("depth", depth)) {
        return nullptr;
    }
    // The constructor would silently raise such a size to one pixel, so a bad file has to be
    // turned down before it.
    if (width <= 0 || height <= 0) {
        reader.Error("the size must be positive");
        return nullptr;
    }
    return std::make_shared<RenderTexture>(width, height, depth);
}

const SystemRegistration freeAtEndOfFrame(Stage::EndOfFrame, 50, FreeUnusedTemporaries);
// Textures still lent out are forgotten too; releasing one after a reset is reported as not
// temporary.
const SystemRegistration forgetOnReset(Stage::Reset, 0, [] { Pool().clear(); });
const ResourceLoaderRegistration renderTextures(typeid(RenderTexture), {".json"}, LoadRenderTexture);

} // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), depth_(depth), format_(format) {}

// Const, with pixels_ mutable, because sampling a const texture may be the first use.
void RenderTexture::MakePixels() const {
    if (!pixels_) {
        pixels_ = std::make_unique<Texture2D>(width_, height_);
        // A new Texture2D is filled with opaque grey; reinitialising it at the same size is what
        // clears it.
        pixels_->Reinitialize(width_, height_);
    }
}

bool RenderTexture::Create() {
    MakePixels();
    return true;
}

// The size and format stay, so the next use makes blank pixels of the same size. References
// obtained from colorBuffer dangle after this.
void RenderTexture::Release() {
    pixels_.reset();
}

Texture2D& RenderTexture::colorBuffer() const {
    MakePixels();
    return *pixels_;
}

Color RenderTexture::Sample(Vector2 uv) const {
    return colorBuffer().Sample(uv, filterMode, wrapMode);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("GetTemporary: a render texture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels can't be made; it gets at least one pixel each way");
        width = std::max(1, width);
        height = std::max(1, height);
    }
    // Only an exact match in size, depth and format is reused; a larger free texture is passed
    // over.
    for (Temporary& each : Pool()) {
        const RenderTexture& texture = *each.texture;
        if (!each.inUse && texture.width_ == width && texture.height_ == height && texture.depth_ == depth &&
            texture.format_ == format) {
            each.inUse = true;
            return each.texture;
        }
    }
    auto texture = std::make_shared<RenderTexture>(width, height, depth, format);
    texture->name = "TempBuffer";
    Pool().push_back(Temporary{texture});
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) {
        return;
    }
    auto& pool = Pool();
    // Matched by identity, so a temporary the sweep has already dropped is no longer found.
    auto found = std::find_if(pool.begin(), pool.end(), [&](const Temporary& each) { return each.texture == texture; });
    if (found == pool.end()) {
        Debug::LogError("ReleaseTemporary: the render texture '" + texture->name + "' is not a temporary one");
        return;
    }
    if (!found->inUse) {
        Debug::LogError("ReleaseTemporary: the render texture was already released");
        return;
    }
    found->inUse = false;
    found->releasedFrame = Time::frameCount();
}

const std::shared_ptr<RenderTexture>& RenderTexture::active() {
    return Graphics::activeRenderTarget();
}

void RenderTexture::setActive(std::shared_ptr<RenderTexture> texture) {
    Graphics::SetRenderTarget(std::move(texture));
}

} // namespace engine
