/*
 * Tests drawing into render textures and reading the result back: shaders written as functions,
 * immediate-mode quads, blits, blending, channel rounding and the pool of temporary targets. Two
 * small shaders are registered as globals before any test runs, so tests can find them by name. A
 * typical test makes a target active, draws into it, reads it back into a texture and compares
 * pixels exactly. The active target is shared state on which both drawing and reading depend, so
 * it must be set first.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Graphics;

// Writes the texture coordinate into red and green and the material's "_Tint" into blue and alpha.
const engine::ShaderRegistration uvShader({"Test/UvAndTint",
                                           {{"_Tint", engine::ShaderPropertyType::Color, {0, 0, 0, 1}}},
                                           [](const engine::Material& material) -> engine::PixelFunction {
                                               // The tint is read once, when the function is made
                                               // for a material, and captured by value. Each pixel
                                               // then needs no property lookup, but a tint set
                                               // later is not seen by a function made before.
                                               Color tint = material.GetColor("_Tint");
                                               return [tint](const engine::Fragment& fragment) {
                                                   return Color(fragment.uv.x, fragment.uv.y, tint.b, tint.a);
                                               };
                                           }});

// Paints the whole target in "_Tint" in one go, unless "_Decline" is set; pixel by pixel it gives
// black.
const engine::ShaderRegistration wholeTargetShader({"Test/WholeTarget",
                                                    {{"_Tint", engine::ShaderPropertyType::Color, {0, 0, 0, 1}},
                                                     {"_Decline", engine::ShaderPropertyType::Float, {}}},
                                                    [](const engine::Material&) -> engine::PixelFunction {
                                                        // Black differs from every tint used in the tests,
                                                        // so a pixel's colour tells which of the two
                                                        // functions made it.
                                                        return [](const engine::Fragment&) { return Color::black(); };
                                                    },
                                                    engine::BlendMode::Opaque,
                                                    [](const engine::Material& material, engine::Texture2D& target) {
                                                        // Returning false tells the caller that nothing was
                                                        // painted and that it must go pixel by pixel
                                                        // instead.
                                                        if (material.GetInt("_Decline") == 1) {
                                                            return false;
                                                        }
                                                        // This writes straight into the target's pixels, so
                                                        // there is no blending and no coordinate to follow.
                                                        std::ranges::fill(target.pixels32(),
                                                                          Color32::From(material.GetColor("_Tint")));
                                                        return true;
                                                    }});

// The helpers work on the active render target and do not set it: DrawQuad draws into it and
// ReadBack copies from it. A test that forgets to activate its target would compare the wrong
// pixels.
class ShaderDrawingTest : public testing_support::EngineFixture {
protected:
    // A 4 x 4 texture whose every pixel differs: red by column, green by row.
    static std::shared_ptr<engine::Texture2D> Numbered() {
        auto texture = std::make_shared<engine::Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // The steps of a third become the channel values 0, 85, 170 and 255, so a wrong
                // column or row shows as a clearly different colour.
                texture->SetPixel(x, y, Color(x / 3.0f, y / 3.0f, 0.5f, 1));
            }
        }
        return texture;
    }

    // Reads the whole active target back through a texture, as the game does.
    static std::shared_ptr<engine::Texture2D> ReadBack(int width, int height) {
        auto texture = std::make_shared<engine::Texture2D>(width, height);
        // The size must not exceed that of the active target, as reading beyond it logs an error.
        texture->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
        texture->Apply();
        return texture;
    }

    // One quad over the whole viewport, corners in the order bottom-left, bottom-right, top-right,
    // top-left, each with its own texture coordinate.
    static void DrawQuad(engine::Material& material, const std::array<engine::Vector2, 4>& uv) {
        const engine::Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // The pass must be set before Begin, or the drawing is reported and dropped. A failed
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(material.SetPass(0));
        Graphics::PushMatrix();
        // After this, 0 to 1 spans the viewport in both directions, whatever its size in pixels.
        // The push before it and the pop at the end keep the change from reaching later drawing.
        Graphics::LoadOrtho();
        Graphics::Begin(engine::PrimitiveMode::Quads);
        for (int i = 0; i < 4; ++i) {
            // The coordinate comes before its vertex, because a vertex takes the one that is
            // current when it is given.
            Graphics::TexCoord2(uv[i].x, uv[i].y);
            Graphics::Vertex3(corners[i].x, corners[i].y, 0);
        }
        Graphics::End();
        Graphics::PopMatrix();
    }
};

TEST_F(ShaderDrawingTest, TexturedQuadFollowsItsTextureCoordinates) {
    auto source = Numbered();
    engine::Material material(engine::Shader::Find("Unlit/Texture"));
    material.setMainTexture(source);
    struct Case {
        const char* name;
        std::array<engine::Vector2, 4> uv;
        // Which source pixel lands on target pixel (x, y).
        int (*sourceX)(int x, int y);
        int (*sourceY)(int x, int y);
    };
    // The coordinates follow the corner order of DrawQuad. In the quarter turn the lower left
    // corner has u = 1 and v = 0, u falls as y rises and v rises with x: target pixel (1, 0) shows
    // source pixel (3, 1).
    const Case cases[] = {
        {"as it is", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, [](int x, int) { return x; }, [](int, int y) { return y; }},
        {"mirrored left to right",
         {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
         [](int x, int) { return 3 - x; },
         [](int, int y) { return y; }},
        {"upside down",
         {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
         [](int x, int) { return x; },
         [](int, int y) { return 3 - y; }},
        {"turned a quarter",
         {{{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
         [](int, int y) { return 3 - y; },
         [](int x, int) { return x; }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        auto target = engine::RenderTexture::GetTemporary(4, 4);
        engine::RenderTexture::setActive(target);
        // A temporary target can be one that was used before, so old pixels must go, or a quad
        // that was not drawn might pass unseen.
        Graphics::Clear(true, true, Color::clear());
        DrawQuad(material, each.uv);
        auto read = ReadBack(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Exact equality holds because source and target are both 4 x 4: the centre of
                // target column 1 has u = 1.5 / 4 = 0.375, which is also the centre of source
                // column 1.
                EXPECT_EQ(read->GetPixel32(x, y), source->GetPixel32(each.sourceX(x, y), each.sourceY(x, y)))
                    << "pixel " << x << ", " << y;
            }
        }
        engine::RenderTexture::ReleaseTemporary(target);
    }
}

TEST_F(ShaderDrawingTest, ShaderFunctionGetsInterpolatedCoordinatesAndColourProperty) {
    engine::Material material(engine::Shader::Find("Test/UvAndTint"));
    // The shader uses only blue and alpha of the tint; red and green come from the coordinates.
    material.SetColor("_Tint", Color(0, 0, 0.6f, 1));
    auto target = std::make_shared<engine::RenderTexture>(8, 4, 0);
    engine::RenderTexture::setActive(target);
    // Only the right half of the target: the quad's coordinates span that half.
    Graphics::Viewport(engine::Rect(4, 0, 4, 4));
    DrawQuad(material, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    auto read = ReadBack(8, 4);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(read->GetPixel32(1, y), (Color32{0, 0, 0, 0})) << "left of the viewport stays clear";
        for (int x = 4; x < 8; ++x) {
            // Coordinates are taken at pixel centres and count from the viewport's left edge:
            // column 4 gives 0.5 / 4 = 0.125 and column 7 gives 0.875, never quite 0 or 1.
            Color expected((x - 4 + 0.5f) / 4, (y + 0.5f) / 4, 0.6f, 1);
            EXPECT_EQ(read->GetPixel32(x, y), Color32::From(expected)) << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(ShaderDrawingTest, AlphaBlendingCoversEachPixelOnce) {
    // Two triangles share the quad's diagonal; a pixel blended twice would come out darker.
    auto half = std::make_shared<engine::Texture2D>(1, 1);
    half->SetPixel(0, 0, Color(0, 0, 0, 0.4f));
    // With an odd square size the diagonal runs exactly through pixel centres, the place where
    // both triangles could claim a pixel.
    auto target = std::make_shared<engine::RenderTexture>(5, 5, 0);
    engine::RenderTexture::setActive(target);
    Graphics::Clear(false, true, Color::white());
    Graphics::PushMatrix();
    Graphics::LoadOrtho();
    Graphics::DrawTexture(engine::Rect(0, 0, 1, 1), half);
    Graphics::PopMatrix();
    auto read = ReadBack(5, 5);
    for (const Color32& pixel : read->GetPixels32()) {
        // White under black at alpha 0.4 keeps 0.6 of 255, which is 153. Blended twice it would
        // keep 0.36, about 92.
        EXPECT_EQ(pixel, (Color32{153, 153, 153, 255}));
    }
}

TEST_F(ShaderDrawingTest, BlitThroughMaterialAndOntoItself) {
    auto source = Numbered();
    auto target = engine::RenderTexture::GetTemporary(4, 4);
    engine::Material tint(engine::Shader::Find("Standard"));
    tint.setColor(Color(1, 0, 1, 1));
    // Besides drawing, a blit leaves two traces that later code can rely on: the target becomes
    // the active one, and the material's main texture becomes the source.
    Graphics::Blit(source, target, &tint);
    EXPECT_EQ(engine::RenderTexture::active(), target);
    EXPECT_EQ(tint.mainTexture(), source);
    // Copying a target onto itself reads what it held before.
    Graphics::Blit(target, target);
    auto read = ReadBack(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The tint multiplies each channel: green drops to 0 while red and blue stay as they
            // were in the source.
            Color expected = source->GetPixel(x, y) * Color(1, 0, 1, 1);
            EXPECT_EQ(read->GetPixel32(x, y), Color32::From(expected)) << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(ShaderDrawingTest, BlitsLetAShaderShadeTheWholeTargetAtOnce) {
    auto source = Numbered();
    auto target = engine::RenderTexture::GetTemporary(4, 4);
    engine::Material material(engine::Shader::Find("Test/WholeTarget"));
    // Neither function of this shader reads the main colour, so red must not show up in any
    // result.
    material.setColor(Color::red());
    material.SetColor("_Tint", Color(0, 1, 0, 1));
    Graphics::Blit(source, target, &material);
    EXPECT_EQ(material.mainTexture(), source);
    // Green can only come from the function for the whole target. Reading works without activating
    // the target, as the blit has done so.
    EXPECT_EQ(ReadBack(4, 4)->GetPixel32(3, 2), (Color32{0, 255, 0, 255}));
    material.SetInt("_Decline", 1);
    Graphics::Blit(source, target, &material);
    // The function declined, so the same blit falls back to the pixel function and its black.
    EXPECT_EQ(ReadBack(4, 4)->GetPixel32(3, 2), (Color32{0, 0, 0, 255}));
    // Drawing the texture elsewhere is always pixel by pixel.
    material.SetInt("_Decline", 0);
    // The blits before filled the whole target, so it is cleared to tell drawn pixels from
    // untouched ones.
    Graphics::Clear(false, true, Color::clear());
    Graphics::PushMatrix();
    Graphics::LoadOrtho();
    // Half of the 4 x 4 target each way covers columns and rows 0 and 1. Pixel (0, 0) turns black
    // although the shader would accept a whole target again, and (3, 3) stays clear.
    Graphics::DrawTexture(engine::Rect(0, 0, 0.5f, 0.5f), source, &material);
    Graphics::PopMatrix();
    auto read = ReadBack(4, 4);
    EXPECT_EQ(read->GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(read->GetPixel32(3, 3), Color32{});
}

TEST_F(ShaderDrawingTest, ChannelsRoundHalfAwayFromZeroAsTheLibraryDoes) {
    // The plain way to convert a channel, which the faster or slower real one must match: limit to
    // 0 to 1, scale to 255, and let lround take halves away from zero.
    const auto reference = [](float channel) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    // Around every step and every half step, a few floats either way.
    for (int step = 0; step <= 510; ++step) {
        // Steps of 1/510 hit whole channel values at even numbers and the halfway points at odd
        // ones: step 3 is 1.5 on the 0 to 255 scale and must give 2.
        float channel = static_cast<float>(step) / 510.0f;
        for (int ulp = 0; ulp < 4; ++ulp) {
            channel = std::nextafter(channel, 0.0f);
        }
        // Having gone back four floats, the loop tests those four, the step itself and three above
        // it. At step 0 the walk back stays at 0, and past step 510 the values exceed 1 and must
        // be limited.
        for (int ulp = 0; ulp < 8; ++ulp, channel = std::nextafter(channel, 2.0f)) {
            ASSERT_EQ(Color32::FromChannel(channel), reference(channel)) << channel;
        }
    }
    for (float channel :
         {-0.0f, -1.0f, 1.5f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(Color32::FromChannel(channel), reference(channel)) << channel;
    }
    // NaN is checked apart from the reference, because lround gives no defined result for it.
    EXPECT_EQ(Color32::FromChannel(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST_F(ShaderDrawingTest, ReadingBeyondTheTargetIsReportedAndKeepsTheInside) {
    auto target = std::make_shared<engine::RenderTexture>(2, 2, 0);
    engine::RenderTexture::setActive(target);
    Graphics::Clear(false, true, Color::red());
    auto texture = std::make_shared<engine::Texture2D>(3, 3);
    texture->SetPixels32(std::vector<Color32>(9, Color32{0, 0, 255, 255}));
    engine::LogCapture log;
    // The target is 2 x 2 and the area asked for 3 x 3, written from (1, 1) on. Target pixels 0
    // and 1 land on texture pixels 1 and 2; row and column 0 of the texture keep their blue.
    texture->ReadPixels(engine::Rect(0, 0, 3, 3), 1, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ReadPixels"));
    EXPECT_EQ(texture->GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(texture->GetPixel32(1, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture->GetPixel32(2, 2), (Color32{255, 0, 0, 255}));

    auto left = std::make_shared<engine::Texture2D>(3, 3);
    left->SetPixels32(std::vector<Color32>(9, Color32{0, 0, 255, 255}));
    engine::LogCapture leftLog;
    // Column -1 lies outside the target and is left out, but the rest does not shift to fill its
    // place: target column 0 still lands on texture column 1. Column 2 is beyond the area of width
    // 2 and stays blue.
    left->ReadPixels(engine::Rect(-1, 0, 2, 2), 0, 0);
    EXPECT_TRUE(leftLog.Contains(engine::LogLevel::Error, "ReadPixels"));
    EXPECT_EQ(left->GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(left->GetPixel32(1, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(left->GetPixel32(2, 0), (Color32{0, 0, 255, 255}));

    engine::LogCapture insideLog;
    // The same texture with an area that fits: nothing is logged, and target pixel (1, 1) lands on
    // (2, 1).
    left->ReadPixels(engine::Rect(0, 0, 2, 2), 1, 0);
    EXPECT_TRUE(insideLog.lines().empty());
    EXPECT_EQ(left->GetPixel32(2, 1), (Color32{255, 0, 0, 255}));
}

TEST_F(ShaderDrawingTest, DrawingWithoutAPassOrAShaderIsReported) {
    engine::RenderTexture::setActive(std::make_shared<engine::RenderTexture>(2, 2, 0));
    engine::LogCapture log;
    // No SetPass came before, so the vertices have no shader to be drawn with, and this must end
    // in a message.
    Graphics::Begin(engine::PrimitiveMode::Triangles);
    Graphics::Vertex3(0, 0, 0);
    Graphics::End();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no pass is set"));
    engine::Material shaderless(nullptr);
    // SetPass tells of failure by its result, both for a material without a shader and for a pass
    // number the shader does not have.
    EXPECT_FALSE(shaderless.SetPass(0));
    engine::Material unlit(engine::Shader::Find("Unlit/Texture"));
    EXPECT_FALSE(unlit.SetPass(1));
    // There was no push before, so there is nothing to restore; the call is reported.
    Graphics::PopMatrix();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no matrices were pushed"));
}

TEST_F(ShaderDrawingTest, TemporariesAreReusedOnlyOnceGivenBack) {
    auto first = engine::RenderTexture::GetTemporary(16, 16);
    auto second = engine::RenderTexture::GetTemporary(16, 16);
    // The first one is still in use, so an equal size must give another texture.
    EXPECT_NE(first, second);
    engine::RenderTexture::ReleaseTemporary(first);
    // Once released, the same object is handed out again for a request of the same size.
    EXPECT_EQ(engine::RenderTexture::GetTemporary(16, 16), first);
    EXPECT_NE(engine::RenderTexture::GetTemporary(16, 8), first);

    engine::LogCapture log;
    engine::RenderTexture::ReleaseTemporary(second);
    // The second release of the same texture is reported.
    engine::RenderTexture::ReleaseTemporary(second);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "already released"));
    // This texture was made directly and not by GetTemporary, so the pool must not take it in.
    engine::RenderTexture::ReleaseTemporary(std::make_shared<engine::RenderTexture>(16, 16, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a temporary"));
    // The double release did no harm to the pool: the texture is free and is handed out, and the
    // foreign one of equal size is not.
    EXPECT_EQ(engine::RenderTexture::GetTemporary(16, 16), second);
}

} // namespace
