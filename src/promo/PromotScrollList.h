#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "packages/tween/Tween.h"
#include "src/promo/GetGameInfoRequest.h"
#include "src/promo/PromotDetailFillItem.h"
#include "src/promo/ScrollbarValueType.h"

namespace parkgame {

// A scrolling list of game cards: a pool of cards copied from one template, filled with the games of
// `infos`, marks for its states (empty, has cards, loading more, drag for more, all loaded), the content
// sized for horizontal, vertical and grid layouts, and scrolling by tweens in real time.
class PromotScrollList : public engine::Behaviour {
    ENGINE_COMPONENT(PromotScrollList, engine::Behaviour)
public:
    using Flags = std::vector<engine::Ref<engine::GameObject>>;

    engine::Ref<engine::ScrollRect> scrollRect;
    ScrollbarValueType scrollbarValueType = ScrollbarValueType::OneToZero;
    engine::Ref<engine::RectTransform> itemParent;
    engine::Ref<engine::LayoutGroup> layoutGroup;
    engine::Ref<PromotDetailFillItem> itemPrefab;
    int maxCountLimit = -1;
    bool showDebugLog = false;
    bool limitMinShowAreaSize = false;
    engine::Ref<engine::LayoutElement> layoutElementPreset;
    PromotGameList infos;
    std::vector<engine::Ref<PromotDetailFillItem>> items;
    Flags emptyItemFlags;
    Flags hasItemsFlags;
    Flags loadingMoreContentFlags;
    bool hasLoadAllContent = false;
    Flags dragToLoadMoreContentFlags;
    Flags hasLoadAllContentFlags;
    std::vector<engine::Ref<engine::LayoutElement>> additionElements;
    GameInfoRequest request = std::make_shared<GetGameInfoRequest>();

    static void Describe(engine::TypeBuilder<PromotScrollList>& t);

    virtual void Init();
    virtual void LoadNextPage();

    void SetInfos(const PromotGameList* games);
    void AddInfos(const PromotGameList* games);
    void FillInfos(int startIndex, int endIndex);
    void UpdateScrollSizeState();
    void CaculateScrollContentSize();
    float CaculateAdditionLayoutSize(int axis) const;
    void SetSizeWithCurrentAnchors(int axis, float size);
    static float GetMinLayoutSize(int count, float elementSize, float spacing, float padding);
    // At least one per line: a line narrower than one element still holds one.
    static int GetMaxElementCount(float layoutSize, float elementSize, float spacing, float padding);
    engine::Scrollbar* scrollbar() const;
    void ScrollToPosition(float value);
    void ScrollToStart() { ScrollToPosition(StartValue()); }
    void ScrollToEnd() { ScrollToPosition(1 - StartValue()); }
    void ScrollPageOffset(int pageStep);
    void GetItems();
    int count() const { return static_cast<int>(infos.size()); }

    // Brings a pool to `count` copies of `prefab`: destroyed entries dropped, copies added (under `parent`
    // when given, with the template's scale), the first `count` active and the rest inactive. A template
    // placed among the copies stays hidden.
    template <class T>
    static void MakeItems(std::vector<engine::Ref<T>>& list, T* prefab, int count,
                          engine::Transform* parent = nullptr) {
        std::erase_if(list, [](const engine::Ref<T>& each) { return !each; });
        if (static_cast<int>(list.size()) < count && prefab != nullptr) {
            engine::GameObject* original = prefab->gameObject();
            original->SetActive(true);
            while (static_cast<int>(list.size()) < count) {
                engine::Ref<engine::GameObject> copy = engine::Object::Instantiate(original);
                T* made = copy ? copy->template GetComponent<T>() : nullptr;
                if (made == nullptr) {
                    break;
                }
                if (parent != nullptr && made->transform()->parent() != parent) {
                    made->transform()->SetParent(parent, false);
                    made->transform()->setLocalScale(prefab->transform()->localScale());
                }
                list.emplace_back(made);
            }
        }
        if (prefab != nullptr && prefab->transform()->parent() != nullptr && prefab->gameObject()->activeSelf()) {
            prefab->gameObject()->SetActive(false);
        }
        for (std::size_t index = 0; index < list.size(); ++index) {
            PromotDetailFillItem::SetActive(list[index]->gameObject(), static_cast<int>(index) < count);
        }
    }

    void Start() override { Init(); }
    void OnDestroy() override;

protected:
    bool InRequesting() const { return request && request->InRequesting(); }
    // A callback of the manager that reaches this list only while it lives.
    GetGameInfoRequest::Callback Answer(void (PromotScrollList::*operation)(const PromotGameList*));

private:
    float StartValue() const { return scrollbarValueType == ScrollbarValueType::OneToZero ? 1.0f : 0.0f; }
    void CaculateGridSize(int count, engine::Vector2 cell);
    void DebugSize(const std::string& kind, float showArea, float target, engine::Vector2 cell,
                   const std::string& extra = {}) const;

    tween::Tween scrollTween_;
    tween::Tween resizeLater_;
};

} // namespace parkgame
