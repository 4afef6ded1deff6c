/*
 * Stores an image as rows of 32-bit pixels, bottom row first, and reads, writes, samples, loads
 * and encodes it. Colours with float channels pass through Color32 on their way in and out, so
 * they are clamped and rounded to 8 bits when stored. Sampling turns texture coordinates into
 * texel indices, which Wrap brings into range before pixels_ is touched. Image files keep the top
 * row first, so LoadImage and EncodeToPNG both flip the rows. The loaders registered here make
 * textures and whole-image sprites from the same kinds of file.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/log/Debug.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Rounds to the nearest step instead of cutting off: 0.5 becomes 127.5 and then 128. Values
// outside 0..1 are clamped first, as they would not fit a byte.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode stops Windows from translating line-end bytes, which would corrupt image data.
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

std::shared_ptr<Asset> LoadTexture(const std::filesystem::path& file, const std::string&) {
    // The 2 x 2 size is only a start; LoadImage replaces it with the size of the file.
    auto texture = std::make_shared<Texture2D>(2, 2);
    if (!texture->LoadImage(ReadFile(file))) {
        return nullptr;
    }
    return texture;
}

// Asks Resources for the texture by its resource path instead of decoding the file itself. The
// sprite covers the whole image, with the default pivot in the middle and 100 pixels per unit.
std::shared_ptr<Asset> LoadSprite(const std::filesystem::path&, const std::string& path) {
    auto texture = Resources::Load<Texture2D>(path);
    if (!texture) {
        return nullptr;
    }
    return Sprite::Create(texture,
                          Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
}

// Maps any texel index into 0..size - 1; the size must be positive. The remainder in C++ takes the
// sign of the dividend, so the period is added and a second remainder taken to bring negative
// indices into range. With size 4, Repeat turns -1 into 3 and 4 into 0.
int Wrap(int coordinate, int size, TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp:
        return std::clamp(coordinate, 0, size - 1);
    case TextureWrapMode::Mirror: {
        // One period is the image followed by its mirror image, with the edge texel doubled. With
        // size 4, index 4 gives 3, 5 gives 2, and -1 folds to 7 and gives 0.
        int period = 2 * size;
        int folded = ((coordinate % period) + period) % period;
        return folded < size ? folded : period - 1 - folded;
    }
    case TextureWrapMode::Repeat:
        break;
    }
    return ((coordinate % size) + size) % size;
}

// A texel coordinate that fits an int whatever the float was.
int TexelFloor(float coordinate) {
    if (!std::isfinite(coordinate)) {
        return 0;
    }
    // Converting a float beyond the range of int is undefined, so the clamp has to come before the
    // cast. The limit also leaves room for the neighbour at + 1 that bilinear sampling reads.
    return static_cast<int>(std::floor(std::clamp(coordinate, -1.0e8f, 1.0e8f)));
}

bool Inside(int x, int y, const Texture2D& texture) {
    return x >= 0 && y >= 0 && x < texture.width() && y < texture.height();
}

const ResourceLoaderRegistration textures(typeid(Texture2D), {".png", ".jpg", ".jpeg"}, LoadTexture);
const ResourceLoaderRegistration sprites(typeid(Sprite), {".png", ".jpg", ".jpeg"}, LoadSprite);

} // namespace

Color32 Color32::From(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// Converting the result back with From gives the same bytes.
Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Sizes below one become one, so there is always a pixel to clamp or wrap to. The pixel count uses
// the corrected members, which must therefore be declared before pixels_. It is computed in
// size_t, as the product of two ints could overflow. The format is only recorded: storage is 32
// bits a pixel whatever it says.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format), mipChain_(mipChain),
      pixels_(static_cast<std::size_t>(width_) * height_, Color32{205, 205, 205, 255}) {}

// Reading outside the texture gives the nearest edge pixel, whereas SetPixel ignores writes
// outside it.
Color32 Texture2D::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * width_ + x] = Color32::From(color);
}

// The count must match exactly; otherwise an error is logged and the texture keeps its pixels.
void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Debug::LogError("SetPixels32: " + std::to_string(pixels.size()) + " pixels for a texture of " +
                        std::to_string(pixels_.size()));
        return;
    }
    pixels_ = pixels;
}

// Exchanges the buffers without copying a pixel: the caller is left with the old contents. A wrong
// count changes neither side and is told only by the return value.
bool Texture2D::SwapPixels32(std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) {
        return false;
    }
    pixels_.swap(pixels);
    return true;
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> colors;
    colors.reserve(pixels_.size());
    for (const Color32& pixel : pixels_) {
        colors.push_back(pixel.ToColor());
    }
    return colors;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Debug::LogError("SetPixels: " + std::to_string(pixels.size()) + " pixels for a texture of " +
                        std::to_string(pixels_.size()));
        return;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels_[i] = Color32::From(pixels[i]);
    }
}

// Blends the four texels around the point, always clamping at the edges through GetPixel whatever
// the wrap mode. With width 4, a u of 0.5 gives x = 1.5, an even mix of columns 1 and 2. A u of 0
// gives x = -0.5, where columns -1 and 0 both read column 0.
Color Texture2D::GetPixelBilinear(float u, float v) const {
    float x = u * width_ - 0.5f;
    float y = v * height_ - 0.5f;
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - x0;
    float fy = y - y0;
    Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), fx);
    Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), fx);
    return Color::LerpUnclamped(bottom, top, fy);
}

Color32 Texture2D::WrappedTexel(int x, int y, TextureWrapMode wrap) const {
    return pixels_[static_cast<std::size_t>(Wrap(y, height_, wrap)) * width_ + Wrap(x, width_, wrap)];
}

// Unlike GetPixelBilinear, this follows the wrap mode given. With point filtering and width 4, a u
// of 1 lands on column 4, which Repeat turns into 0 and Clamp into 3.
Color Texture2D::Sample(Vector2 uv, FilterMode filter, TextureWrapMode wrap) const {
    float x = uv.x * static_cast<float>(width_);
    float y = uv.y * static_cast<float>(height_);
    if (filter == FilterMode::Point) {
        return WrappedTexel(TexelFloor(x), TexelFloor(y), wrap).ToColor();
    }
    // Texel centres sit at half coordinates; between them the four nearest are blended.
    x -= 0.5f;
    y -= 0.5f;
    // The index may be -1 here: with width 4 and Repeat, a u of 0 blends columns 3 and 0 evenly,
    // which joins the two edges without a seam.
    int x0 = TexelFloor(x);
    int y0 = TexelFloor(y);
    float fx = x - static_cast<float>(x0);
    float fy = y - static_cast<float>(y0);
    auto texel = [&](int column, int row) { return WrappedTexel(column, row, wrap).ToColor(); };
    Color bottom = Color::LerpUnclamped(texel(x0, y0), texel(x0 + 1, y0), fx);
    Color top = Color::LerpUnclamped(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), fx);
    return Color::LerpUnclamped(bottom, top, fy);
}

// Copies from the active render texture or, when there is none, from a freshly painted screen.
// Positions and sizes are rounded down to whole pixels, so a width of 2.7 reads 2 columns.
void Texture2D::ReadPixels(Rect source, int destX, int destY, bool) {
    // Owns the painted screen until the method returns, as the plain pointer beside it does not
    // keep it alive.
    std::shared_ptr<Texture2D> screen;
    const Texture2D* from = nullptr;
    if (const auto& target = RenderTexture::active()) {
        from = &target->colorBuffer();
    } else {
        screen = ScreenCapture::CaptureScreenshotAsTexture();
        from = screen.get();
    }
    int left = TexelFloor(source.x);
    int bottom = TexelFloor(source.y);
    int width = TexelFloor(source.width);
    int height = TexelFloor(source.height);
    // A negative size makes the loops below copy nothing, so it is flagged here to be reported. A
    // size of zero copies nothing without an error.
    bool clipped = width < 0 || height < 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            int fromX = left + column;
            int fromY = bottom + row;
            int toX = destX + column;
            int toY = destY + row;
            // Tested pixel by pixel so that the overlap is still copied. GetPixel32 alone would
            // smear the source's edge pixels into the part outside, and the write has no range
            // check of its own.
            if (!Inside(fromX, fromY, *from) || !Inside(toX, toY, *this)) {
                clipped = true;
                continue;
            }
            pixels_[static_cast<std::size_t>(toY) * width_ + toX] = from->GetPixel32(fromX, fromY);
        }
    }
    if (clipped) {
        Debug::LogError("ReadPixels: the rectangle (" + std::to_string(left) + ", " + std::to_string(bottom) + ", " +
                        std::to_string(width) + ", " + std::to_string(height) + ") at (" + std::to_string(destX) +
                        ", " + std::to_string(destY) + ") reaches outside the " + std::to_string(from->width()) +
                        " x " + std::to_string(from->height()) + " target or this " + std::to_string(width_) + " x " +
                        std::to_string(height_) + " texture; only the part inside both was read");
    }
}

// The old contents are dropped, not rescaled. A size that is not positive returns false and leaves
// the texture as it was.
bool Texture2D::Reinitialize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, Color32{});
    return true;
}

bool Texture2D::LoadImage(std::string_view bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for four channels whatever the file holds, so each decoded row is width * 4
    // bytes; the file's own count goes into channels and is not used.
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    // Nothing has been changed up to this point, so a failed load keeps the former size and
    // pixels.
    if (decoded == nullptr) {
        Debug::LogError(std::string("LoadImage: the bytes are no PNG or JPEG image (") + stbi_failure_reason() + ")");
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * height);
    // Files store the top row first; textures keep the bottom row first.
    for (int row = 0; row < height; ++row) {
        // With height 3, row 0 is taken from file row 2 and row 2 from file row 0.
        const stbi_uc* source = decoded + static_cast<std::size_t>(height - 1 - row) * width * 4;
        // Copying the bytes as Color32 relies on that type being exactly four bytes in the order
        // r, g, b, a; EncodeToPNG relies on the same layout.
        std::copy_n(reinterpret_cast<const Color32*>(source), width, &pixels_[static_cast<std::size_t>(row) * width]);
    }
    // The decoder allocated this buffer, so it has to be given back through its own function.
    stbi_image_free(decoded);
    return true;
}

// Works on a flipped copy, since PNG wants the top row first, and leaves the texture itself
// unchanged.
std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> flipped(pixels_.size() * 4);
    for (int row = 0; row < height_; ++row) {
        const Color32* source = &pixels_[static_cast<std::size_t>(height_ - 1 - row) * width_];
        std::copy_n(reinterpret_cast<const std::uint8_t*>(source), static_cast<std::size_t>(width_) * 4,
                    &flipped[static_cast<std::size_t>(row) * width_ * 4]);
    }
    std::vector<std::uint8_t> png;
    // The writer takes a plain function pointer, so the lambda can't capture and the output vector
    // travels as the context. Data is appended, so it may arrive in several pieces.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &png, width_, height_, 4, flipped.data(), width_ * 4);
    return png;
}

// One texture made on the first call and shared by all callers; drawing into it changes it for
// everyone.
std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    static auto texture = [] {
        auto white = std::make_shared<Texture2D>(4, 4);
        white->SetPixels32(std::vector<Color32>(16, Color32{255, 255, 255, 255}));
        white->name = "white";
        return white;
    }();
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::blackTexture() {
    static auto texture = [] {
        auto black = std::make_shared<Texture2D>(4, 4);
        // The alpha is 255, so this is opaque black, not the transparent black of a cleared
        // texture.
        black->SetPixels32(std::vector<Color32>(16, Color32{0, 0, 0, 255}));
        black->name = "black";
        return black;
    }();
    return texture;
}

} // namespace engine
