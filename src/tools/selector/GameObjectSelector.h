#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/AssetTypeNames.h"

namespace parkgame {

// Gathers the components of one named type found on a set of roots and all their descendants. The
// conditions on the same object then cut the list down; the scene editor shows the results or acts
// on them.
class GameObjectSelector : public engine::Behaviour {
    ENGINE_COMPONENT(GameObjectSelector, engine::Behaviour)
public:
    // The asset kinds of the scene editor's asset search, each named as the search knows it.
    enum class AssetType {
        All = 0,
        Scene = 1,
        Model = 2,
        Template = 3,
        Script = 4,
        AudioMixer = 5,
        AudioClip = 6,
        Mesh = 7,
        Material = 8,
        Shader = 9,
        Texture = 10,
        Sprite = 11,
        Font = 12,
        GuiSkin = 13,
        AnimationClip = 14,
        AnimatorController = 15,
        PhysicsMaterial = 16,
    };

    std::string targetTypeName = "Transform";
    std::vector<engine::Ref<engine::Component>> results;
    bool includeInactive = true;
    std::vector<engine::Ref<engine::Transform>> roots;

    static void Describe(engine::TypeBuilder<GameObjectSelector>& t);

    // Each reset adds the selector's own transform to the roots.
    void Reset() override;
    void SearchType();

    static std::string GetFilterStr(AssetType type);
    // From a type's full name: the part after its first full stop names the kind.
    static std::string GetFilterStr(std::string_view typeFullName);
    template <class T> static std::string GetFilterStr() { return GetFilterStr(engine::AssetTypeNames::FullName<T>()); }
    static bool IsSubAssetType(AssetType type);
    static bool IsSubAssetType(std::string_view typeFullName);
    template <class T> static bool IsSubAssetType() { return IsSubAssetType(engine::AssetTypeNames::FullName<T>()); }

    static engine::Vector3 CheckMinPosiiton(engine::Vector3 current, engine::Vector3 min);
    static engine::Vector3 CheckMaxPosiiton(engine::Vector3 current, engine::Vector3 max);
    static engine::Transform* GetRootParent(engine::Transform* currentRoot, const engine::Transform* targetChild);
    static bool IsParentContain(const std::vector<engine::Ref<engine::Transform>>& list,
                                const engine::Transform* targetTransform);
    static void RenameWithChildCount(engine::GameObject* targetObject);
    static int indexOfCountId(std::string_view str);
    static engine::GameObject* FirstOrLastChildren(const engine::Transform* root, int index);
    static void SetParent(engine::Transform* current, engine::Transform* targetParent);

private:
    // What one root gives, kept between searches so that a search allocates nothing once it has run.
    std::vector<engine::Component*> found_;
};

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::GameObjectSelector::AssetType, {parkgame::GameObjectSelector::AssetType::All, "All"},
                  {parkgame::GameObjectSelector::AssetType::Scene, "Scene"},
                  {parkgame::GameObjectSelector::AssetType::Model, "Model"},
                  {parkgame::GameObjectSelector::AssetType::Template, "Template"},
                  {parkgame::GameObjectSelector::AssetType::Script, "Script"},
                  {parkgame::GameObjectSelector::AssetType::AudioMixer, "AudioMixer"},
                  {parkgame::GameObjectSelector::AssetType::AudioClip, "AudioClip"},
                  {parkgame::GameObjectSelector::AssetType::Mesh, "Mesh"},
                  {parkgame::GameObjectSelector::AssetType::Material, "Material"},
                  {parkgame::GameObjectSelector::AssetType::Shader, "Shader"},
                  {parkgame::GameObjectSelector::AssetType::Texture, "Texture"},
                  {parkgame::GameObjectSelector::AssetType::Sprite, "Sprite"},
                  {parkgame::GameObjectSelector::AssetType::Font, "Font"},
                  {parkgame::GameObjectSelector::AssetType::GuiSkin, "GuiSkin"},
                  {parkgame::GameObjectSelector::AssetType::AnimationClip, "AnimationClip"},
                  {parkgame::GameObjectSelector::AssetType::AnimatorController, "AnimatorController"},
                  {parkgame::GameObjectSelector::AssetType::PhysicsMaterial, "PhysicsMaterial"})
