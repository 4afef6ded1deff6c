/*
 * Gathers components by type name from a list of root transforms and offers static helpers for
 * asset search filters, bounds, walks up the hierarchy and child counts kept in names. A search
 * empties the results, then takes the roots in order and appends what each one gives by way of a
 * scratch list. Conditions later shorten that same result list, so a new search brings back what
 * they cut. The type name is read when the search runs and must be set before it.
 */
#include "src/tools/selector/GameObjectSelector.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/Parse.h"
#include "src/ui/BriskenMethodLibrary/BriskenMethod.h"

namespace parkgame {

using BriskenMethodLibrary::BriskenMethod;

void GameObjectSelector::Describe(engine::TypeBuilder<GameObjectSelector>& t) {
    t.field("targetTypeName", &GameObjectSelector::targetTypeName)
        .field("results", &GameObjectSelector::results)
        .field("includeInactive", &GameObjectSelector::includeInactive)
        .field("roots", &GameObjectSelector::roots);
    t.op("SearchType", &GameObjectSelector::SearchType);
}

void GameObjectSelector::Reset() {
    roots.emplace_back(transform());
}

void GameObjectSelector::SearchType() {
    results.clear();
    // Results are not checked for duplicates: where one root lies below another, or a root is
    // listed twice, the same component is added once for each root that reaches it.
    for (std::size_t index = 0; index < roots.size(); ++index) {
        engine::Transform* root = roots[index].get();
        if (root == nullptr) {
            engine::Debug::LogError("Null Root Item Elemnt At Index" + std::to_string(index), gameObject());
            continue;
        }
        found_.clear();
        BriskenMethod::GetComponentsInChildren(root->gameObject(), targetTypeName, includeInactive, found_);
        results.insert(results.end(), found_.begin(), found_.end());
    }
}

std::string GameObjectSelector::GetFilterStr(AssetType type) {
    return type == AssetType::All ? "t:object" : "t:" + engine::EnumToString(type);
}

namespace {

// The part of a full name after its first full stop, or the whole name.
std::string_view ShortName(std::string_view fullName) {
    // The cut is at the first stop, not the last, so "a.b.C" gives "b.C".
    const std::size_t stop = fullName.find('.');
    return stop == std::string_view::npos ? fullName : fullName.substr(stop + 1);
}

// A name that is already an asset kind wins; only then are the behaviour base and the game object
// mapped to their kinds, and any other name passes through unchanged.
std::string_view KindName(std::string_view name) {
    if (engine::EnumParse<GameObjectSelector::AssetType>(name)) {
        return name;
    }
    if (name == engine::Behaviour::StaticType().name()) {
        return "Script";
    }
    if (name == ShortName(engine::AssetTypeNames::FullName<engine::GameObject>())) {
        return "Template";
    }
    return name;
}

} // namespace

std::string GameObjectSelector::GetFilterStr(std::string_view typeFullName) {
    // The result ends in a blank, unlike the overload for an asset kind: "Some.Mesh" gives "t:Mesh
    // ", while AssetType::Mesh gives "t:Mesh".
    return "t:" + std::string(KindName(ShortName(typeFullName))) + " ";
}

bool GameObjectSelector::IsSubAssetType(AssetType type) {
    return type == AssetType::Mesh || type == AssetType::Sprite || type == AssetType::AnimationClip;
}

bool GameObjectSelector::IsSubAssetType(std::string_view typeFullName) {
    const auto kind = engine::EnumParse<AssetType>(ShortName(typeFullName));
    return kind && IsSubAssetType(*kind);
}

// Works on each axis alone: (1, 5, 2) and (3, 4, 2) give (1, 4, 2), which need not be either
// input.
engine::Vector3 GameObjectSelector::CheckMinPosiiton(engine::Vector3 current, engine::Vector3 min) {
    return glm::min(current, min);
}

engine::Vector3 GameObjectSelector::CheckMaxPosiiton(engine::Vector3 current, engine::Vector3 max) {
    return glm::max(current, max);
}

engine::Transform* GameObjectSelector::GetRootParent(engine::Transform* currentRoot,
                                                     const engine::Transform* targetChild) {
    // Climbs until the child lies under the current root; null means that no ancestor holds it.
    // With a null child the root comes back unchanged.
    while (currentRoot != nullptr && targetChild != nullptr && !targetChild->IsChildOf(currentRoot)) {
        currentRoot = currentRoot->parent();
    }
    return currentRoot;
}

bool GameObjectSelector::IsParentContain(const std::vector<engine::Ref<engine::Transform>>& list,
                                         const engine::Transform* targetTransform) {
    // The walk starts at the target itself, so a listed target counts as contained. Null entries
    // never match, as `step` is not null inside the loop.
    for (const engine::Transform* step = targetTransform; step != nullptr; step = step->parent()) {
        for (const auto& entry : list) {
            if (entry.get() == step) {
                return true;
            }
        }
    }
    return false;
}

int GameObjectSelector::indexOfCountId(std::string_view str) {
    const std::size_t colon = str.rfind(':');
    // Only a number after the last colon counts: "Crate:12" gives 5, while "Crate", "Crate:" and
    // "Crate:1:x" give -1.
    if (colon == std::string_view::npos || colon + 1 == str.size()) {
        return -1;
    }
    int count = 0;
    return engine::text::TryParseInt(str.substr(colon + 1), count) ? static_cast<int>(colon) : -1;
}

void GameObjectSelector::RenameWithChildCount(engine::GameObject* targetObject) {
    if (targetObject == nullptr) {
        return;
    }
    std::string name = targetObject->name();
    const int cut = indexOfCountId(name);
    // The old count goes first so that repeated renames don't pile up: "Crate:12" with three
    // children becomes "Crate:3".
    if (cut != -1) {
        name.resize(static_cast<std::size_t>(cut));
    }
    targetObject->setName(name + ":" + std::to_string(targetObject->transform()->childCount()));
}

engine::GameObject* GameObjectSelector::FirstOrLastChildren(const engine::Transform* root, int index) {
    if (root == nullptr || root->childCount() == 0) {
        return nullptr;
    }
    // Even indices pick the first child and odd ones the last, negative odd ones included; an only
    // child is returned for both.
    return root->GetChild(index % 2 == 0 ? 0 : root->childCount() - 1)->gameObject();
}

void GameObjectSelector::SetParent(engine::Transform* current, engine::Transform* targetParent) {
    if (current != nullptr) {
        current->SetParent(targetParent, true);
    }
}

} // namespace parkgame
