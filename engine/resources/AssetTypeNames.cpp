/*
 * Maps a fixed set of asset types, and the scene object, to their full names through a table
 * looked up by runtime type identity. The table is built on the first call and never changes.
 */
#include "engine/resources/AssetTypeNames.h"

#include <typeindex>
#include <unordered_map>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Template.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

// The values view string literals, so a returned name stays valid for the whole run.
const std::unordered_map<std::type_index, std::string_view>& Names() {
    static const std::unordered_map<std::type_index, std::string_view> names = {
        {typeid(Mesh), "Engine.Mesh"},
        {typeid(Material), "Engine.Material"},
        {typeid(Shader), "Engine.Shader"},
        {typeid(Texture), "Engine.Texture"},
        {typeid(Texture2D), "Engine.Texture2D"},
        {typeid(RenderTexture), "Engine.RenderTexture"},
        {typeid(Sprite), "Engine.Sprite"},
        {typeid(Font), "Engine.Font"},
        {typeid(AnimationClip), "Engine.AnimationClip"},
        {typeid(AudioClip), "Engine.AudioClip"},
        {typeid(Template), "Engine.Template"},
        {typeid(GameObject), "Engine.GameObject"},
    };
    return names;
}

} // namespace

// The match is on the exact type: a class derived from Texture that has no entry of its own gets
// an empty name, not "Engine.Texture".
std::string_view AssetTypeNames::FullName(const std::type_info& type) {
    auto found = Names().find(type);
    return found == Names().end() ? std::string_view() : found->second;
}

} // namespace engine
