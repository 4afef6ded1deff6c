/*
 * Paints canvases and reads single pixels back from a captured screen to check position, blending,
 * sprites, fills and sorting. Pixels are counted from the lower-left corner, and a rectangle
 * includes its first column and row but not those at its far edges. Colours are compared exactly,
 * so sizes and alphas are chosen to give definite values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Color32;

class CanvasPainterTest : public ui_test::UiFixture {
protected:
    // Captures the screen anew on each call, so it shows changes made since an earlier capture.
    Color32 PixelAt(int x, int y) { return engine::ScreenCapture::CaptureScreenshotAsTexture()->GetPixel32(x, y); }
};

TEST_F(CanvasPainterTest, TwoColouredImagesPaintTheirRectanglesWithAlphaBlending) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    // The corner comes first, then the size: red covers x 10 to 49 and y 10 to 39, green x 30 to
    // 69 and y 20 to 49.
    MakeImage("Red", canvas->transform(), {10, 10}, {40, 30}, Color::red());
    MakeImage("Green", canvas->transform(), {30, 20}, {40, 30}, Color(0, 1, 0, 0.5f));
    auto screen = engine::ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(screen->GetPixel32(15, 15), (Color32{255, 0, 0, 255})) << "red alone";
    // Half of 255 is 127.5, which rounds to 128 for both the red that remains and the green added.
    EXPECT_EQ(screen->GetPixel32(35, 25), (Color32{128, 128, 0, 255})) << "half green over red";
    EXPECT_EQ(screen->GetPixel32(60, 45), (Color32{0, 128, 0, 255})) << "half green over the black screen";
    EXPECT_EQ(screen->GetPixel32(9, 15), (Color32{0, 0, 0, 255})) << "left of the red";
    EXPECT_EQ(screen->GetPixel32(49, 10), (Color32{255, 0, 0, 255})) << "the last column and the first row";
    EXPECT_EQ(screen->GetPixel32(50, 10), (Color32{0, 0, 0, 255})) << "past the right edge";
    EXPECT_EQ(screen->GetPixel32(20, 40), (Color32{0, 0, 0, 255})) << "past the top edge";
}

TEST_F(CanvasPainterTest, SpritesFillsGroupsAndSortingOrder) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    // Point filtering keeps texels unmixed; smoothing between them would spoil the exact colours
    // below.
    texture->filterMode = engine::FilterMode::Point;
    texture->SetPixel(0, 0, Color::red());
    texture->SetPixel(1, 0, Color::green());
    texture->SetPixel(0, 1, Color::blue());
    texture->SetPixel(1, 1, Color::white());
    // The canvas made first gets the higher order, so only the order can put it on top.
    engine::Canvas* top = MakeCanvas("Top", 10);
    engine::Canvas* bottom = MakeCanvas("Bottom", 0);

    engine::Image* sprite = MakeImage("Sprite", bottom->transform(), {100, 100}, {20, 20});
    // The sprite takes the whole texture, so each texel fills 10 by 10 pixels.
    sprite->setSprite(engine::Sprite::Create(texture, {0, 0, 2, 2}));
    engine::Image* filled = MakeImage("Filled", bottom->transform(), {200, 100}, {20, 20}, Color::blue());
    filled->type = engine::Image::Type::Filled;
    filled->fillMethod = engine::Image::FillMethod::Horizontal;
    // A quarter of 20 pixels is 5, so x 200 to 204 is painted and 205 onwards is not.
    filled->setFillAmount(0.25f);
    engine::Image* faded = MakeImage("Faded", bottom->transform(), {300, 100}, {20, 20});
    faded->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto* raw = MakeBox("Raw", top->transform(), {105, 105}, {4, 4})->gameObject()->AddComponent<engine::RawImage>();
    raw->texture = texture;
    // Given as fractions of the texture, this is its upper-right quarter, the white texel.
    raw->uvRect = {0.5f, 0.5f, 0.5f, 0.5f};

    auto screen = engine::ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(screen->GetPixel32(101, 101), (Color32{255, 0, 0, 255})) << "the sprite's lower-left texel";
    EXPECT_EQ(screen->GetPixel32(118, 101), (Color32{0, 255, 0, 255})) << "its lower-right texel";
    EXPECT_EQ(screen->GetPixel32(101, 118), (Color32{0, 0, 255, 255})) << "its upper-left texel";
    EXPECT_EQ(screen->GetPixel32(106, 106), (Color32{255, 255, 255, 255}))
        << "the raw image of the canvas sorted on top shows the white quarter";
    EXPECT_EQ(screen->GetPixel32(204, 110), (Color32{0, 0, 255, 255})) << "inside the quarter filled";
    EXPECT_EQ(screen->GetPixel32(206, 110), (Color32{0, 0, 0, 255})) << "beyond the fill";
    EXPECT_EQ(screen->GetPixel32(310, 110), (Color32{128, 128, 128, 255})) << "white at the group's half alpha";

    // The old capture in screen wouldn't show this change, so the next check takes a new one and
    // finds the sprite's red under the raw image.
    top->gameObject()->SetActive(false);
    EXPECT_EQ(PixelAt(106, 106), (Color32{255, 0, 0, 255})) << "an inactive canvas paints nothing";
}

} // namespace
