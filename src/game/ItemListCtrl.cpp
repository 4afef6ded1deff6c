/*
 * Rebuilds a row of buttons from a list of item records, cloning the hidden `copyobj` under
 * `plane` once per record.
 */
#include "src/game/ItemListCtrl.h"

#include "engine/core/GameObject.h"

namespace parkgame {

void ItemListCtrl::Describe(engine::TypeBuilder<ItemListCtrl>& t) {
    t.field("plane", &ItemListCtrl::plane).field("copyobj", &ItemListCtrl::copyobj);
}

void ItemListCtrl::Start() {
    if (copyobj) {
        copyobj->SetActive(false);
    }
}

void ItemListCtrl::CreatList(const GDEItemList& items) {
    // The previous row is destroyed first, so calling this again replaces the buttons instead of
    // adding to them.
    for (const engine::Ref<ItemBuyButton>& old : list) {
        if (old) {
            engine::Object::Destroy(old->gameObject());
        }
    }
    list.clear();
    if (!copyobj) {
        return;
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        engine::Ref<engine::GameObject> copy = engine::Object::Instantiate(copyobj.get(), plane.get(), false);
        copy->transform()->setLocalScale({1, 1, 1});
        // Start deactivates the template, so a copy may begin inactive.
        copy->SetActive(true);
        if (auto* rect = engine::RectTransform::Of(copy->transform())) {
            // Copies stand 95 units apart from 50: x is 50, 145, 240 and so on.
            rect->setAnchoredPosition({50 + 95 * static_cast<float>(index), 0});
        }
        auto* button = copy->GetComponent<ItemBuyButton>();
        if (button != nullptr) {
            button->LoadData(items[index]);
            list.push_back(button);
        }
    }
}

} // namespace parkgame
