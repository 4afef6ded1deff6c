/*
 * Checks the layer compositor through the pixels it renders, and two components through the GUI
 * events they handle. A map gets its layers, Render draws the enabled ones in turn between two
 * targets, and the tests compare the output with colours worked out by hand. For exact agreement,
 * BothWays sends one layer through a blit and through a drawn quad and compares the bytes. The
 * event tests fill in the shared current GUI event, call OnGUI directly and read the component's
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gui/GuiEvent.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "src/tools/compositor/CameraRotation.h"
#include "src/tools/compositor/CompositeMap.h"
#include "src/tools/compositor/InGameUsageExample.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace parkgame;
using Layer = CompositeMapLayer;
using engine::Color;

std::shared_ptr<engine::Texture2D> Filled(int width, int height, Color color) {
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->SetPixels(std::vector<Color>(static_cast<std::size_t>(width * height), color));
    return texture;
}

// The tolerance of 0.01 is wider than one step of an 8-bit channel, 1/255 or about 0.004, so
// rounding in the target does not fail a check.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.01f);
    EXPECT_NEAR(actual.g, expected.g, 0.01f);
    EXPECT_NEAR(actual.b, expected.b, 0.01f);
    EXPECT_NEAR(actual.a, expected.a, 0.01f);
}

class CompositorTest : public testing_support::EngineFixture {};

TEST_F(CompositorTest, OutputSizeComesFromTheEnabledLayers) {
    CompositeMap map;
    // A map without layers still has a size of one pixel, so a target can be made for it.
    EXPECT_EQ(map.GetOutputFileDimensions(), engine::Vector2(1, 1));
    // The constructor's texture is the mask, so this layer takes its size from its mask and the
    // next one from its map.
    Layer masked(Filled(512, 256, Color::white()));
    Layer wide;
    wide.Map = Filled(600, 100, Color::white());
    Layer off(Filled(2048, 2048, Color::white()));
    off.Enabled = false;
    EXPECT_EQ(masked.GetDimensions(), engine::Vector2(512, 256));
    // A disabled layer reports one pixel, which keeps its 2048 x 2048 mask from enlarging the
    // output.
    EXPECT_EQ(off.GetDimensions(), engine::Vector2(1, 1));
    map.Layers = {masked, off};
    map.Render();
    ASSERT_TRUE(map.OutputTexture);
    EXPECT_EQ(map.OutputTexture->width(), 512);
    EXPECT_EQ(map.OutputTexture->height(), 256);
    map.Layers.push_back(wide);
    // Width and height are taken separately: the larger of 512 and 600, and the larger of 256 and
    // 100. The result need not match the size of any single layer.
    EXPECT_EQ(map.GetOutputFileDimensions(), engine::Vector2(600, 256));

    CompositeMap empty;
    empty.Layers = {off};
    empty.Render();
    // With no enabled layer there is still an output texture, a single pixel of the default
    // colour.
    ASSERT_EQ(empty.OutputTexture->width(), 1);
    EXPECT_EQ(empty.OutputTexture->GetPixel32(0, 0), engine::Color32{});
}

TEST_F(CompositorTest, EachEnabledLayerReadsTheOtherTarget) {
    struct Pass {
        const engine::Texture* read;
        const engine::Texture* written;
        int operation;
    };
    // Static because the shader's function captures nothing and is registered only once, while the
    // test can run again in the same process. That is also why the list is cleared before use.
    static std::vector<Pass> passes;
    static const auto shader = engine::Shader::Register(
        {"Test/RecordingComposite", {}, [](const engine::Material& material) -> engine::PixelFunction {
             passes.push_back({material.GetTexture("_MainTex").get(), engine::RenderTexture::active().get(),
                               material.GetInt("cmOp")});
             const int order = static_cast<int>(passes.size());
             // Each pass paints its own number as red, 0.1 for the first and 0.2 for the second,
             // so the final pixel tells which pass ended up in the output.
             return [order](const engine::Fragment&) { return Color(0.1f * static_cast<float>(order), 0, 0, 1); };
         }});
    passes.clear();
    CompositeMap map;
    // Makes the map draw with the recording shader, so that every pass leaves an entry in the
    // list.
    map.sh = shader;
    Layer first;
    first.LayerOperation = Layer::eLayerOperation::Add;
    Layer skipped;
    skipped.Enabled = false;
    Layer second;
    second.LayerOperation = Layer::eLayerOperation::Subtract;
    map.Layers = {first, skipped, second};
    map.Render();
    // Three layers give two passes. The disabled one in the middle must not swap the targets
    // either, or the checks on reading and writing below would fail.
    ASSERT_EQ(passes.size(), 2u);
    // The material receives the operation as the enum's number, 2 for Add and 3 for Subtract, so
    // the order of the enum's values matters to the shader.
    EXPECT_EQ(passes[0].operation, 2);
    EXPECT_EQ(passes[1].operation, 3);
    // The two targets change roles after each pass: what the first pass wrote is read by the
    // second, which writes over the first one's source. No pass reads the target it writes.
    EXPECT_EQ(passes[0].written, passes[1].read);
    EXPECT_EQ(passes[1].written, passes[0].read);
    EXPECT_NE(passes[0].written, passes[1].written);
    ExpectColor(map.OutputTexture->GetPixel(0, 0), {0.2f, 0, 0, 1});
    // The active target is shared by all drawing, so Render must not leave its own one set.
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
}

// A 2 x 2 base of (0.2, 0.4, 0.6, 0.8), then the layer under test over it.
Color Composite(Layer layer) {
    // The white map leaves the base colour as it is and gives the output its 2 x 2 size, even when
    // the layer under test has neither mask nor map.
    CompositeMap map;
    Layer base;
    base.Mul = {0.2f, 0.4f, 0.6f, 0.8f};
    base.Map = Filled(2, 2, Color::white());
    map.Layers = {base, layer};
    map.Render();
    return map.OutputTexture->GetPixel(1, 0);
}

TEST_F(CompositorTest, PixelArithmeticOfOperationsMasksAndWriteMasks) {
    const Color below(0.2f, 0.4f, 0.6f, 0.8f);
    const Color source(0.5f, 0.5f, 0.5f, 0.5f);
    struct Case {
        Layer::eLayerOperation operation;
        Color expected;
    };
    // Worked from the two colours above: Multiply gives 0.2 x 0.5 = 0.1 for red, and Add gives 0.6
    // + 0.5 = 1.1 for blue, cut to 1. Subtract takes the source from the base, so red is cut to 0
    // and blue is 0.1; InvSubtract takes the base from the source, so red is 0.3. Normal replaces
    // all four channels, alpha included, without blending.
    const Case operations[] = {
        {Layer::eLayerOperation::Normal, source},
        {Layer::eLayerOperation::Multiply, {0.1f, 0.2f, 0.3f, 0.4f}},
        {Layer::eLayerOperation::Add, {0.7f, 0.9f, 1, 1}},
        {Layer::eLayerOperation::Subtract, {0, 0, 0.1f, 0.3f}},
        {Layer::eLayerOperation::InvSubtract, {0.3f, 0.1f, 0, 0}},
    };
    for (const Case& test : operations) {
        Layer layer;
        layer.Mul = source;
        layer.LayerOperation = test.operation;
        ExpectColor(Composite(layer), test.expected);
    }

    const Color maskPixel(1, 0, 1, 0);
    struct MaskCase {
        Layer::eMaskChannel channel;
        bool inverse;
        engine::Vector4 writeMask;
        Color expected;
    };
    // A single mask channel weighs all four colour channels alike, so Green, which is 0 here,
    // keeps the base. RGBA weighs each channel by its own mask value: red and blue become 0.5,
    // while green and alpha stay at 0.4 and 0.8. Inverting swaps the two outcomes. The write mask
    // is applied on top, so {1, 0, 0, 1} lets only red and alpha change.
    const MaskCase masks[] = {
        {Layer::eMaskChannel::Red, false, {1, 1, 1, 1}, source},
        {Layer::eMaskChannel::Green, false, {1, 1, 1, 1}, below},
        {Layer::eMaskChannel::Green, true, {1, 1, 1, 1}, source},
        {Layer::eMaskChannel::Alpha, true, {1, 1, 1, 1}, source},
        {Layer::eMaskChannel::RGBA, false, {1, 1, 1, 1}, {0.5f, 0.4f, 0.5f, 0.8f}},
        {Layer::eMaskChannel::RGBA, true, {1, 1, 1, 1}, {0.2f, 0.5f, 0.6f, 0.5f}},
        {Layer::eMaskChannel::Red, false, {1, 0, 0, 1}, {0.5f, 0.4f, 0.6f, 0.5f}},
        {Layer::eMaskChannel::Red, false, {0, 0, 0, 0}, below},
    };
    for (const MaskCase& test : masks) {
        Layer layer(Filled(2, 2, maskPixel));
        layer.Mul = source;
        layer.MaskChannel = test.channel;
        layer.InverseMask = test.inverse;
        layer.WriteMask = test.writeMask;
        ExpectColor(Composite(layer), test.expected);
    }
    // Map and Mul are multiplied per channel: 1 x 0.5, 0.5 x 1, 0 x 1 and 1 x 1.
    Layer tinted;
    tinted.Map = Filled(2, 2, {1, 0.5f, 0, 1});
    tinted.Mul = {0.5f, 1, 1, 1};
    ExpectColor(Composite(tinted), {0.5f, 0.5f, 0, 1});
}

std::shared_ptr<engine::Texture2D> Noise(int width, int height, unsigned seed) {
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width * height));
    for (auto& pixel : pixels) {
        // Unsigned arithmetic wraps on overflow by the rules of the language, so a seed gives the
        // same pixels on every run and a failure can be repeated.
        seed = seed * 1664525u + 1013904223u;
        pixel = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                 static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 0)};
    }
    // The extremes too, where clamping and rounding are decided.
    pixels[0] = {0, 255, 0, 255};
    // Written by fixed index, so the texture needs at least two pixels.
    pixels[1] = {255, 0, 255, 0};
    texture->SetPixels32(pixels);
    return texture;
}

// The layer over `below`, into a target of below's size: through a blit, which shades the whole
// target at once, and as a quad drawn pixel by pixel.
std::pair<std::vector<engine::Color32>, std::vector<engine::Color32>>
BothWays(const Layer& layer, const std::shared_ptr<engine::Texture2D>& below) {
    // Rendering the layer leaves its properties on the map's material.
    CompositeMap map;
    map.Layers = {layer};
    map.Render();
    // The material belongs to the map, so the map has to stay alive until both drawings are done.
    engine::Material& material = *map.mat;
    auto blitted = std::make_shared<engine::RenderTexture>(below->width(), below->height());
    engine::Graphics::Blit(below, blitted, &material);
    auto drawn = std::make_shared<engine::RenderTexture>(below->width(), below->height());
    // The target is set before the pass and the vertices, since the quad is drawn into whichever
    // target is active. The source texture is set by hand here, where the blit was given it as an
    // argument.
    engine::RenderTexture::setActive(drawn);
    material.setMainTexture(below);
    EXPECT_TRUE(material.SetPass(0));
    engine::Graphics::PushMatrix();
    engine::Graphics::LoadOrtho();
    engine::Graphics::Begin(engine::PrimitiveMode::Quads);
    // The corners serve as both position and texture coordinate, so the quad covers the whole
    // target and each pixel meets the matching pixel of the source.
    const engine::Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const engine::Vector2& corner : corners) {
        engine::Graphics::TexCoord2(corner.x, corner.y);
        engine::Graphics::Vertex3(corner.x, corner.y, 0);
    }
    engine::Graphics::End();
    engine::Graphics::PopMatrix();
    // Later drawing would otherwise still go into this target.
    engine::RenderTexture::setActive(nullptr);
    return {blitted->colorBuffer().GetPixels32(), drawn->colorBuffer().GetPixels32()};
}

TEST_F(CompositorTest, BlittedLayersGiveThePixelFunctionsBytes) {
    // 7 x 3: whole groups of pixels and a few left over.
    const auto below = Noise(7, 3, 1);
    const auto mask = Noise(7, 3, 2);
    const auto map = Noise(7, 3, 3);
    // The second write mask holds a weight of 2, and the second Mul goes above 1 and below 0, so
    // both ways must also agree on values outside the usual range.
    const engine::Vector4 writeMasks[] = {{1, 1, 1, 1}, {0, 1, 0, 2}};
    const Color muls[] = {Color::white(), {1.7f, 0.3f, -0.2f, 0.9f}};
    for (int operation = 0; operation < 5; ++operation) {
        for (int channel = 0; channel < 5; ++channel) {
            // The variant packs two choices: its remainder by 2 turns the inversion on, and its
            // half picks the write mask and the Mul. Variant 3 is inverted with the second pair.
            // Together with five operations and five channels this makes 100 cases.
            for (int variant = 0; variant < 4; ++variant) {
                Layer layer(mask);
                layer.Map = map;
                layer.LayerOperation = static_cast<Layer::eLayerOperation>(operation);
                layer.MaskChannel = static_cast<Layer::eMaskChannel>(channel);
                layer.InverseMask = variant % 2 == 1;
                layer.WriteMask = writeMasks[variant / 2];
                layer.Mul = muls[variant / 2];
                const auto [blitted, drawn] = BothWays(layer, below);
                // Compared as bytes with no tolerance, so even a different rounding in one of the
                // two ways fails.
                EXPECT_EQ(blitted, drawn)
                    << "operation " << operation << ", channel " << channel << ", variant " << variant;
            }
        }
    }
    // Without a mask (inverted or not), without a map, and with a map of another size, which is
    // sampled.
    for (int operation = 0; operation < 5; ++operation) {
        Layer unmasked;
        unmasked.Map = map;
        // With no mask to invert, this flag must still be treated alike by both ways.
        unmasked.InverseMask = true;
        unmasked.LayerOperation = static_cast<Layer::eLayerOperation>(operation);
        Layer unmapped(mask);
        unmapped.Mul = {0.6f, 0.2f, 1, 0.5f};
        unmapped.LayerOperation = static_cast<Layer::eLayerOperation>(operation);
        Layer resized(mask);
        // A 4 x 4 map cannot be matched one to one with the 7 x 3 target, unlike the maps of the
        // cases above.
        resized.Map = Noise(4, 4, 9);
        resized.LayerOperation = static_cast<Layer::eLayerOperation>(operation);
        for (const Layer& layer : {unmasked, unmapped, resized}) {
            const auto [blitted, drawn] = BothWays(layer, below);
            EXPECT_EQ(blitted, drawn) << "operation " << operation;
        }
    }
}

TEST_F(CompositorTest, ReadsAssetFilesAndReportsDamagedOnes) {
    WriteFile("resources/Masks/Left.png", "");
    auto mask = Filled(4, 2, Color::white());
    const auto png = mask->EncodeToPNG();
    // Built from a range, the string keeps the zero bytes that a PNG contains.
    WriteFile("resources/Masks/Left.png", std::string(png.begin(), png.end()));
    // Masks are named by their resource path without the extension. The second layer gives only
    // its Enabled flag, which shows that the other fields may be left out.
    WriteFile("resources/Composite/Good.json",
              R"({"Layers": [{"Mask": "Masks/Left", "MaskChannel": "Alpha", "Mul": [1, 0, 0, 1],
                 "LayerOperation": "Add", "WriteMask": [1, 1, 1, 0]}, {"Enabled": false}], "OutputPath": "out.png"})");
    WriteFile("resources/Composite/Bad.json", R"({"Layers": [{"LayerOperation": "Blend"}]})");
    auto good = engine::Resources::Load<CompositeMap>("Composite/Good");
    ASSERT_TRUE(good);
    ASSERT_EQ(good->Layers.size(), 2u);
    EXPECT_EQ(good->Layers[0].Mask->width(), 4);
    EXPECT_EQ(good->Layers[0].MaskChannel, Layer::eMaskChannel::Alpha);
    EXPECT_EQ(good->Layers[0].LayerOperation, Layer::eLayerOperation::Add);
    EXPECT_EQ(good->Layers[0].WriteMask, engine::Vector4(1, 1, 1, 0));
    EXPECT_FALSE(good->Layers[1].Enabled);
    EXPECT_EQ(good->OutputPath, "out.png");
    // The capture starts after the good file was loaded, so the error can only come from the bad
    // one. An unknown operation name makes the whole load fail; the layer is not quietly given a
    // default.
    engine::LogCapture log;
    EXPECT_FALSE(engine::Resources::Load<CompositeMap>("Composite/Bad"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LayerOperation names no value"));

    // A copied map has its own layers, so changing the copy must leave the loaded asset as it was.
    CompositeMap copy = *good;
    copy.Layers[0].Mul = Color::white();
    EXPECT_EQ(good->Layers[0].Mul, Color(1, 0, 0, 1));
}

class CompositorEventsTest : public testing_support::EngineFixture {
protected:
    // Hands one event straight to the component, without a frame. The current event is shared, so
    // its type is set back to Ignore afterwards and a later OnGUI does not take it for new input.
    static void Send(engine::Behaviour& behaviour, engine::GuiEventType type, engine::Vector2 delta = {0, 0}) {
        engine::GuiEvent& event = engine::GuiEvent::current();
        event.type = type;
        event.delta = delta;
        behaviour.OnGUI();
        event.type = engine::GuiEventType::Ignore;
    }
};

TEST_F(CompositorEventsTest, CameraRotationWrapsYawClampsPitchAndZooms) {
    auto pivot = engine::GameObject::Create("Pivot");
    auto* rotation = pivot->AddComponent<CameraRotation>();
    Send(*rotation, engine::GuiEventType::MouseDrag, {-2000, 0});
    EXPECT_FLOAT_EQ(rotation->X, -40);
    // Drags far beyond both ends show the limits of the pitch: it stops at 60 one way and at -10
    // the other.
    Send(*rotation, engine::GuiEventType::MouseDrag, {0, 1000});
    EXPECT_FLOAT_EQ(rotation->Y, 60);
    Send(*rotation, engine::GuiEventType::MouseDrag, {0, -1000});
    EXPECT_FLOAT_EQ(rotation->Y, -10);
    // One step of the wheel divides the scale by 0.99 and the opposite step multiplies by it, so
    // the pair returns to 1 within rounding.
    Send(*rotation, engine::GuiEventType::ScrollWheel, {0, 1});
    EXPECT_NEAR(pivot->transform()->localScale().x, 1 / 0.99f, 1e-5f);
    Send(*rotation, engine::GuiEventType::ScrollWheel, {0, -1});
    EXPECT_NEAR(pivot->transform()->localScale().x, 1, 1e-5f);
    // The transform reports the yaw of -40 as 320, the same angle counted from 0 to 360.
    EXPECT_NEAR(pivot->transform()->eulerAngles().y, 320, 1e-3f);
}

TEST_F(CompositorEventsTest, AClickWithoutADragAsksForASelection) {
    auto demo = engine::GameObject::Create("Demo");
    auto* example = demo->AddComponent<InGameUsageExample>();
    engine::Input::MoveMouse({600, 400});
    Send(*example, engine::GuiEventType::MouseDown);
    EXPECT_EQ(example->NeedSelect, 1);
    // A drag of 2 is enough to make this no click, so the release leaves the state at 1. The drag
    // of 1 in the second round is still allowed, and the release moves the state to 2.
    Send(*example, engine::GuiEventType::MouseDrag, {2, 0});
    Send(*example, engine::GuiEventType::MouseUp);
    EXPECT_EQ(example->NeedSelect, 1);
    Send(*example, engine::GuiEventType::MouseDown);
    Send(*example, engine::GuiEventType::MouseDrag, {1, 0});
    Send(*example, engine::GuiEventType::MouseUp);
    EXPECT_EQ(example->NeedSelect, 2);
    // Set to a value other than -1 so that the reset by the next frame can be seen. That frame
    // handles the request, finds nothing to select and goes back to 0.
    example->SelectedLayoutLayer = 3;
    Frames(1);
    EXPECT_EQ(example->NeedSelect, 0);
    EXPECT_EQ(example->SelectedLayoutLayer, -1);
    EXPECT_EQ(example->SelectedReflectionLayer, -1);
}

} // namespace
