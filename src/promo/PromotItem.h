#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "src/promo/PromotDetailFillItem.h"

namespace parkgame {

// The base of the self-refreshing house-ad widgets: shows a randomly picked ready game of its kind on its
// cards, reports the impression, and picks another one every `updateBanenrTimeInterval` seconds of real time.
class PromotItem : public engine::Behaviour {
    ENGINE_COMPONENT(PromotItem, engine::Behaviour)
public:
    bool waitToShow = true;
    engine::Ref<engine::GameObject> itemRoot;
    float updateBanenrTimeInterval = 60;
    float updateBanenrTimeLeft = 0;
    engine::Ref<PromotDetailFillItem> detailItem;
    std::vector<engine::Ref<PromotDetailFillItem>> additionDetailItems;

    static void Describe(engine::TypeBuilder<PromotItem>& t);

    virtual bool IsPromotInfoReady() { return false; }
    virtual PromotGame GetPromotInfo(const PromotGame& cullItem) {
        (void)cullItem;
        return nullptr;
    }
    void Update() override;

    void CheckInfoState();
    // For a close button on the widget.
    void Hide() { PromotDetailFillItem::SetActive(gameObject(), false); }
    void DisplayInfo(const PromotGame& game);
    static void DisplayInfo(PromotDetailFillItem* card, const PromotGame& game);

    // The widget of the manager's reference, made from the template named after its class when there is
    // none yet; null, reported, when that template is missing or holds no such widget.
    template <class T> static T* CheckAndCreate(engine::Ref<T>& widget) {
        if (!widget) {
            const std::string& name = T::StaticType().name();
            auto made = engine::Resources::Load<engine::Template>(name);
            engine::Ref<engine::GameObject> object = made ? engine::Object::Instantiate(made) : nullptr;
            widget = object ? object->GetComponent<T>() : nullptr;
            if (!widget) {
                engine::Debug::LogError("There is no usable widget template \"" + name + "\"; nothing is shown");
                if (object) {
                    engine::Object::Destroy(object.get());
                }
                return nullptr;
            }
            engine::Object::DontDestroyOnLoad(object.get());
        }
        widget->gameObject()->SetActive(true);
        return widget.get();
    }
    template <class T> static T* Display(engine::Ref<T>& widget) {
        T* shown = CheckAndCreate(widget);
        if (shown != nullptr) {
            shown->CheckInfoState();
        }
        return shown;
    }
    template <class T> static void Hide(const engine::Ref<T>& widget) {
        if (widget) {
            widget->gameObject()->SetActive(false);
        }
    }
    template <class T> static void Destroy(engine::Ref<T>& widget) {
        if (widget) {
            engine::Object::Destroy(widget->gameObject());
        }
        widget = nullptr;
    }
};

} // namespace parkgame
