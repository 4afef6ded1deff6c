/*
 * Combines the canvas groups that apply to an object into one alpha and two flags. Each query
 * walks from the object to the root through ForEachGroup and folds in what it meets; with no group
 * at all the results are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Calls `visit` for each enabled group from this object up, until a group ignores its parents.
template <class Visit> void ForEachGroup(const Transform& at, Visit visit) {
    for (const Transform* each = &at; each != nullptr; each = each->parent()) {
        for (CanvasGroup* group : each->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) {
                continue;
            }
            visit(*group);
            // Tested after the visit, so the group that ignores its parents still counts itself.
            // Groups after it on the same object are left out as well.
            if (group->ignoreParentGroups) {
                return;
            }
        }
    }
}

} // namespace

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float CanvasGroup::EffectiveAlpha(const Transform& at) {
    float alpha = 1;
    // Clamped before multiplying: an alpha of 3 above one of 0.5 gives 0.5, not 1.5.
    ForEachGroup(at, [&alpha](const CanvasGroup& group) { alpha *= std::clamp(group.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const Transform& at) {
    bool interactable = true;
    ForEachGroup(at, [&interactable](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Transform& at) {
    bool blocks = true;
    ForEachGroup(at, [&blocks](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

} // namespace engine
