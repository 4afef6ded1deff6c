/*
 * Searches object hierarchies for components by type name, tests layer masks and groups the digits
 * of number texts. The public searches check the root and the type name once, then hand over to a
 * private recursive walk, which relies on those checks. One walk gathers every match into the
 * caller's list, the other stops at its first match. No state is kept between calls.
 */
#include "src/ui/BriskenMethodLibrary/BriskenMethod.h"

#include "engine/log/Debug.h"
#include "engine/text/Strings.h"

namespace parkgame::BriskenMethodLibrary {

bool BriskenMethod::CheckTypeName(std::string_view typeName) {
    if (typeName.empty()) {
        engine::Debug::LogError(std::string(typeName) + "is NUll");
        return false;
    }
    return true;
}

std::vector<engine::Component*> BriskenMethod::GetComponentsInChildren(const engine::GameObject* root,
                                                                       std::string_view typeName,
                                                                       bool includeInactive) {
    std::vector<engine::Component*> found;
    GetComponentsInChildren(root, typeName, includeInactive, found);
    return found;
}

void BriskenMethod::GetComponentsInChildren(const engine::GameObject* root, std::string_view typeName,
                                            bool includeInactive, std::vector<engine::Component*>& found) {
    // The name is tested first, so an empty one is reported even when the root is null.
    if (CheckTypeName(typeName) && root != nullptr) {
        CollectComponents(*root, typeName, includeInactive, found);
    }
}

void BriskenMethod::CollectComponents(const engine::GameObject& object, std::string_view typeName, bool includeInactive,
                                      std::vector<engine::Component*>& found) {
    // An object inactive in the hierarchy has no active descendants, so the whole branch can be
    // skipped.
    if (!includeInactive && !object.activeInHierarchy()) {
        return;
    }
    // Takes at most one component from each object, even if it carries several of the type.
    if (engine::Component* own = object.GetComponent(typeName)) {
        found.push_back(own);
    }
    for (const engine::Transform* child : object.transform()->children()) {
        CollectComponents(*child->gameObject(), typeName, includeInactive, found);
    }
}

engine::Component* BriskenMethod::GetComponentInChildren(const engine::GameObject* root,
                                                         std::string_view targetTypeName, bool includeInactive) {
    // Here the name is tested last: a null or skipped root returns null without reporting an empty
    // name.
    if (root == nullptr || (!includeInactive && !root->activeInHierarchy()) || !CheckTypeName(targetTypeName)) {
        return nullptr;
    }
    return FindComponent(*root, targetTypeName, includeInactive);
}

engine::Component* BriskenMethod::FindComponent(const engine::GameObject& object, std::string_view typeName,
                                                bool includeInactive) {
    if (!includeInactive && !object.activeInHierarchy()) {
        return nullptr;
    }
    if (engine::Component* own = object.GetComponent(typeName)) {
        return own;
    }
    for (const engine::Transform* child : object.transform()->children()) {
        // A match ends the loops at all levels, so later siblings are not visited.
        if (engine::Component* found = FindComponent(*child->gameObject(), typeName, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

bool BriskenMethod::IsInLayerMask(const engine::GameObject* object, engine::LayerMask mask) {
    if (object == nullptr) {
        return false;
    }
    // Wraps any layer number into 0 to 31, since shifting by a negative or larger amount is
    // undefined: 33 becomes 1, and -1 becomes -1 + 32 = 31.
    int layer = ((object->layer() % 32) + 32) % 32;
    return (static_cast<unsigned>(mask.value) & (1u << layer)) != 0;
}

std::string BriskenMethod::ToSeparatedNumber(const std::string& targetString, int targetSeparatedCount,
                                             const std::string& targetSeparatedString) {
    if (targetSeparatedCount <= 0) {
        return targetString;
    }
    int point = engine::text::LastIndexOf(targetString, '.');
    std::string whole = point < 0 ? targetString : targetString.substr(0, static_cast<std::size_t>(point));
    std::string fraction = point < 0 ? std::string() : targetString.substr(static_cast<std::size_t>(point));
    std::size_t signLength = !whole.empty() && (whole[0] == '-' || whole[0] == '+') ? 1 : 0;
    std::string digits = whole.substr(signLength);
    std::string grouped = whole.substr(0, signLength);
    std::size_t group = static_cast<std::size_t>(targetSeparatedCount);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts from the right: 1234567 with groups of 3 has 7 digits, so separators go in before
        // indexes 1 and 4. The test for i > 0 keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % group == 0) {
            grouped += targetSeparatedString;
        }
        grouped += digits[i];
    }
    return grouped + fraction;
}

} // namespace parkgame::BriskenMethodLibrary
