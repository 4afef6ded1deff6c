#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Types.h"

namespace engine {

class Material;
class Texture;
class Texture2D;

// What a shader's pixel function is given for one pixel.
struct Fragment {
    Vector2 uv{0, 0};
    // The vertex colours, interpolated.
    Color color{1, 1, 1, 1};
    // The pixel's centre in the target, in pixels from the bottom left.
    Vector2 position{0, 0};
};

// How a shaded pixel joins what the target already holds.
enum class BlendMode { Opaque, AlphaBlend };

enum class ShaderPropertyType { Color, Vector, Float, Texture };

// A property a shader reads, with the value a material has until it sets its own. Floats keep their
// default in `defaultValue.x`; textures have none.
struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue{0, 0, 0, 0};
};

using PixelFunction = std::function<Color(const Fragment&)>;
// Called once when a material's pass is set: reads what it needs of the material and returns the
// function that colours each pixel.
using ShaderProgram = std::function<PixelFunction(const Material&)>;
// Shades every pixel of a target at once, giving what the pixel function gives over a quad that covers
// the whole target with texture coordinates 0..1 (what a blit draws), blended as the shader blends.
// A shader that can work through rows of pixels faster than pixel by pixel offers one. False, with the
// target untouched, when it can't for this material: the blit then draws the quad.
using WholeTargetProgram = std::function<bool(const Material&, Texture2D& target)>;

struct ShaderDefinition {
    std::string name;
    std::vector<ShaderProperty> properties;
    ShaderProgram program;
    BlendMode blend = BlendMode::Opaque;
    WholeTargetProgram wholeTarget = {};
};

// A way of drawing, found by name. Shaders are C++ functions over pixels, registered once when the
// program starts; the same name always gives the same shader.
class Shader : public Asset {
public:
    // None for a name no shader has.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Refuses, with an error, an empty name, a missing program or a name already taken.
    static std::shared_ptr<Shader> Register(ShaderDefinition definition);
    // A stand-in for a shader this engine does not have, so that a material naming it keeps the name
    // and its properties: Find does not give it, and it draws the main texture tinted by "_Color". The
    // same name gives the same stand-in.
    static std::shared_ptr<Shader> Missing(std::string name);

    const std::vector<ShaderProperty>& properties() const { return definition_.properties; }
    const ShaderProperty* FindProperty(std::string_view name) const;
    BlendMode blend() const { return definition_.blend; }
    int passCount() const { return 1; }
    bool isSupported() const { return true; }
    PixelFunction Prepare(const Material& material) const;
    // False when the shader has no whole-target program or it declines.
    bool ShadeWholeTarget(const Material& material, Texture2D& target) const;

    // What shaders read from a texture property that holds none: white.
    static Color SampleOrWhite(const Texture* texture, Vector2 uv);

private:
    explicit Shader(ShaderDefinition definition);
    ShaderDefinition definition_;
};

// Registers a shader when the program starts, from any folder of the program.
struct ShaderRegistration {
    explicit ShaderRegistration(ShaderDefinition definition) { Shader::Register(std::move(definition)); }
};

} // namespace engine
