/*
 * Declares the row component, whose CreatList fills `plane` with copies of `copyobj`.
 */
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GDEProperties.h"
#include "src/game/ItemBuyButton.h"

namespace parkgame {

// A row of item buttons copied from a template.
class ItemListCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(ItemListCtrl, engine::Behaviour)
public:
    engine::Ref<engine::RectTransform> plane;
    engine::Ref<engine::GameObject> copyobj;
    // Buttons made by the last CreatList call, in record order; the next call destroys their
    // objects.
    std::vector<engine::Ref<ItemBuyButton>> list;

    static void Describe(engine::TypeBuilder<ItemListCtrl>& t);

    void CreatList(const GDEItemList& items);

    void Start() override;
};

} // namespace parkgame
