/*
 * Tests materials from three sides: property tables set in code, JSON files loaded through the
 * resources, and the slots of a mesh renderer. Files are written under the fixture's resources
 * folder first and then loaded by path without extension, so the loader runs as it does for real
 * assets. Failures are checked through a log capture that must exist before the load it watches.
 * Shaders are compared by pointer, since looking up a name twice gives the same object.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Shader;
using engine::Vector2;
using engine::Vector4;

class MaterialTest : public testing_support::EngineFixture {
protected:
    // The path is relative to the resources folder and has no extension, the same form in which
    // material files and Load name the texture.
    void WriteRedTexture(const std::string& path) {
        engine::Texture2D red(2, 2);
        red.SetPixels32(std::vector<engine::Color32>(4, engine::Color32{255, 0, 0, 255}));
        std::vector<std::uint8_t> png = red.EncodeToPNG();
        WriteFile("resources/" + path + ".png", std::string(png.begin(), png.end()));
    }
};

TEST_F(MaterialTest, UnsetPropertiesReadAsTheShadersDefaultsOrNothing) {
    Material material(Shader::Find("Standard"));
    // White is the shader's own default here; a colour that neither shader nor material knows
    // reads as clear, as "_TintColor" does below.
    EXPECT_EQ(material.color(), Color::white());
    EXPECT_FLOAT_EQ(material.GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(material.GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(material.GetTexture("_NoSuchTexture"), nullptr);
    EXPECT_EQ(material.mainTextureScale(), Vector2(1, 1));
    EXPECT_EQ(material.mainTextureOffset(), Vector2(0, 0));
    EXPECT_EQ(material.GetColor("_TintColor"), Color::clear());
    EXPECT_EQ(material.GetInt("_Mode"), 0);
    EXPECT_TRUE(material.HasProperty("_Metallic"));
    EXPECT_FALSE(material.HasProperty("_TintColor"));

    // Colours and vectors are one table, floats and ints another; any name can be set.
    material.SetColor("_TintColor", Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(material.GetVector("_TintColor"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    // Setting a value is enough to make the property exist, though the shader does not declare it.
    EXPECT_TRUE(material.HasProperty("_TintColor"));
    material.SetFloat("_Mode", 2.75f);
    // The fraction is cut off, not rounded: 2.75 reads as 2.
    EXPECT_EQ(material.GetInt("_Mode"), 2);
    // Scale and offset belong to the property and not to a texture, so they can be set while the
    // slot is still empty.
    material.SetTextureOffset("_MainTex", {0.25f, 0});
    EXPECT_EQ(material.mainTextureOffset(), Vector2(0.25f, 0));
    EXPECT_EQ(material.mainTexture(), nullptr);
}

TEST_F(MaterialTest, CopyIsIndependentAndSharesTextures) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    Material original(Shader::Find("Unlit/Texture"));
    original.setMainTexture(texture);
    original.SetColor("_Color", Color::red());
    Material copy(original);
    copy.SetColor("_Color", Color::green());
    copy.setMainTextureScale({2, 2});
    // Changing the shader keeps the properties set so far; the copy still holds its texture
    // afterwards.
    copy.setShader(Shader::Find("Unlit/Color"));
    EXPECT_EQ(original.color(), Color::red());
    EXPECT_EQ(original.mainTextureScale(), Vector2(1, 1));
    EXPECT_EQ(original.shader(), Shader::Find("Unlit/Texture"));
    // Pointer equality: the copy refers to the same texture object, so a change to its pixels
    // would show in both materials.
    EXPECT_EQ(copy.mainTexture(), texture);
}

TEST_F(MaterialTest, ShadersAreFoundByNameOnly) {
    EXPECT_EQ(Shader::Find("Hidden/BlitCopy"), Shader::Find("Hidden/BlitCopy"));
    EXPECT_EQ(Shader::Find("Hidden/CompositeMap"), nullptr);
    engine::LogCapture log;
    // The name is already taken, so the registration must give null and leave the first shader in
    // place. The empty pixel function is never called.
    EXPECT_EQ(Shader::Register({"Unlit/Texture", {}, [](const Material&) { return engine::PixelFunction(); }}),
              nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "already is a shader named 'Unlit/Texture'"));
}

TEST_F(MaterialTest, MaterialFileGivesShaderAndProperties) {
    WriteRedTexture("CarTex/red");
    // "_Color" has three numbers and gets alpha 1, while "_TintColor" gives its own alpha of 0.5.
    WriteFile("resources/Materials/Car.json", R"({"shader": "Standard",
        "textures": {"_MainTex": {"asset": "CarTex/red", "scale": [2, 1], "offset": [0.5, 0]}},
        "colors": {"_Color": [1, 0.5, 0], "_TintColor": [0, 0, 1, 0.5]},
        "vectors": {"_Wind": [1, 2, 3, 4]},
        "floats": {"_Glossiness": 0.25}})");
    auto material = engine::Resources::Load<Material>("Materials/Car");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name, "Car");
    EXPECT_EQ(material->shader(), Shader::Find("Standard"));
    ASSERT_TRUE(material->mainTexture());
    // Both sides are the same object, so the material and a direct load share one texture.
    EXPECT_EQ(material->mainTexture(), engine::Resources::Load<engine::Texture2D>("CarTex/red"));
    EXPECT_EQ(material->mainTextureScale(), Vector2(2, 1));
    EXPECT_EQ(material->mainTextureOffset(), Vector2(0.5f, 0));
    EXPECT_EQ(material->color(), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(material->GetColor("_TintColor"), Color(0, 0, 1, 0.5f));
    EXPECT_EQ(material->GetVector("_Wind"), Vector4(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.25f);
}

TEST_F(MaterialTest, UnknownShaderKeepsItsNameAndMissingTextureStaysEmpty) {
    // Neither the shader nor the texture exists, yet the material must load: both faults are
    // warnings, and the colour is still read.
    WriteFile("resources/Materials/Odd.json", R"({"shader": "Custom/CarPaint",
        "textures": {"_MainTex": {"asset": "CarTex/none"}}, "colors": {"_Color": [0, 1, 0, 1]}})");
    engine::LogCapture log;
    auto material = engine::Resources::Load<Material>("Materials/Odd");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shader()->name, "Custom/CarPaint");
    EXPECT_EQ(Shader::Find("Custom/CarPaint"), nullptr);
    // Missing gives the same placeholder for the same name, while Find above still does not know
    // it.
    EXPECT_EQ(Shader::Missing("Custom/CarPaint"), material->shader());
    EXPECT_EQ(material->mainTexture(), nullptr);
    EXPECT_EQ(material->color(), Color::green());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Custom/CarPaint"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the asset 'CarTex/none' is missing"));
}

TEST_F(MaterialTest, DamagedMaterialFilesAreReportedAndSkipped) {
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    // The name serves as file name and trace label; the reason is a part of the expected error
    // text. Most faults sit in one field, so the message must give the path to it, such as
    // textures._MainTex.scale.
    const Case cases[] = {
        {"NotJson", R"({"shader": "Standard",)", "not JSON"},
        {"NoObject", R"(["Standard"])", "no JSON object"},
        {"NoShader", R"({"colors": {"_Color": [1, 1, 1]}})", "needs the name of its shader"},
        {"ShaderNotText", R"({"shader": 5})", "expected a string"},
        {"BadColor", R"({"shader": "Standard", "colors": {"_Color": "red"}})", "field colors._Color"},
        {"ShortColor", R"({"shader": "Standard", "colors": {"_Color": [1]}})", "field colors._Color"},
        {"TexturesNotTable", R"({"shader": "Standard", "textures": ["a"]})", "'textures' must map"},
        {"TextureNotAsset", R"({"shader": "Standard", "textures": {"_MainTex": "CarTex/red"}})",
         "field textures._MainTex"},
        {"BadFloat", R"({"shader": "Standard", "floats": {"_Glossiness": "high"}})", "field floats._Glossiness"},
        {"BadScale", R"({"shader": "Standard", "textures": {"_MainTex": {"asset": "x", "scale": 2}}})",
         "field textures._MainTex.scale"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        WriteFile(std::string("resources/Broken/") + each.name + ".json", each.text);
        // A new capture for each case, so that a message from an earlier file cannot satisfy the
        // checks.
        engine::LogCapture log;
        EXPECT_EQ(engine::Resources::Load<Material>(std::string("Broken/") + each.name), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, each.reason));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(each.name) + ".json"));
    }
}

TEST_F(MaterialTest, RendererSlotsFromSceneDataAndOwnCopies) {
    WriteFile("resources/Materials/Road.json", R"({"shader": "Unlit/Texture"})");
    // The second slot is null on purpose: it must keep its place, giving two slots and not one.
    WriteFile("resources/Things/Sign.json", R"({"objects": [{"id": 1, "name": "Sign", "components": [
        {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "Materials/Road"}, null]}}]}]})");
    auto sign = engine::Object::Instantiate(engine::Resources::Load<engine::Template>("Things/Sign"));
    ASSERT_TRUE(sign);
    auto* renderer = sign->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    auto road = engine::Resources::Load<Material>("Materials/Road");
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterial(), road);
    EXPECT_EQ(renderer->sharedMaterials()[1], nullptr);

    // The first call replaces the shared material with a copy for this renderer; later calls
    // return that same copy.
    auto own = renderer->material();
    EXPECT_NE(own, road);
    EXPECT_EQ(renderer->material(), own);
    own->setColor(Color::red());
    // Road sets no colour and reads as clear, so the red went into the copy alone.
    EXPECT_EQ(road->color(), Color::clear());
    EXPECT_EQ(renderer->materials()[1], nullptr);
    renderer->setSharedMaterial(road);
    // After the shared material is put back, asking for the renderer's own one makes a copy again
    // and does not hand out Road itself.
    EXPECT_NE(renderer->material(), road);
}

} // namespace
