#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

namespace detail {
// Runs a handler; an exception is logged against the component and goes no further.
void CallEventHandler(Component& component, const std::function<void()>& call);
// Whether the component takes events: enabled, when it is a behaviour.
bool TakesEvents(const Component& component);
} // namespace detail

// Sends a UI event straight to the components of an object, as the event system does; tests use it
// to reach a component without a pointer.
class ExecuteEvents {
public:
    static constexpr auto pointerEnterHandler = &IPointerEnterHandler::OnPointerEnter;
    static constexpr auto pointerExitHandler = &IPointerExitHandler::OnPointerExit;
    static constexpr auto pointerDownHandler = &IPointerDownHandler::OnPointerDown;
    static constexpr auto pointerUpHandler = &IPointerUpHandler::OnPointerUp;
    static constexpr auto pointerClickHandler = &IPointerClickHandler::OnPointerClick;
    static constexpr auto initializePotentialDrag = &IInitializePotentialDragHandler::OnInitializePotentialDrag;
    static constexpr auto beginDragHandler = &IBeginDragHandler::OnBeginDrag;
    static constexpr auto dragHandler = &IDragHandler::OnDrag;
    static constexpr auto endDragHandler = &IEndDragHandler::OnEndDrag;
    static constexpr auto scrollHandler = &IScrollHandler::OnScroll;
    static constexpr auto selectHandler = &ISelectHandler::OnSelect;
    static constexpr auto deselectHandler = &IDeselectHandler::OnDeselect;

    // Calls the handler on every component of the object that takes it; false when none does.
    // ExecuteEvents::Execute(button, data, ExecuteEvents::pointerClickHandler).
    template <class Handler, class Argument, class Data>
    static bool Execute(GameObject* target, Data& eventData, void (Handler::*handler)(Argument&)) {
        std::vector<Ref<Component>> receivers = Receivers<Handler>(target);
        for (const Ref<Component>& receiver : receivers) {
            if (receiver && detail::TakesEvents(*receiver)) {
                auto* typed = dynamic_cast<Handler*>(receiver.get());
                detail::CallEventHandler(*receiver, [&] { (typed->*handler)(eventData); });
            }
        }
        return !receivers.empty();
    }

    // The nearest object, from this one up through its parents, that takes the event; it gets it.
    template <class Handler, class Argument, class Data>
    static GameObject* ExecuteHierarchy(GameObject* root, Data& eventData, void (Handler::*handler)(Argument&)) {
        GameObject* target = GetEventHandler<Handler>(root);
        if (target != nullptr) {
            Execute(target, eventData, handler);
        }
        return target;
    }

    // The nearest object, from this one up through its parents, that takes the event.
    template <class Handler> static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* at = root != nullptr ? root->transform() : nullptr; at != nullptr; at = at->parent()) {
            if (CanHandleEvent<Handler>(at->gameObject())) {
                return at->gameObject();
            }
        }
        return nullptr;
    }

    template <class Handler> static bool CanHandleEvent(GameObject* target) {
        return !Receivers<Handler>(target).empty();
    }

private:
    template <class Handler> static std::vector<Ref<Component>> Receivers(GameObject* target) {
        std::vector<Ref<Component>> receivers;
        if (target == nullptr || !target->activeInHierarchy()) {
            return receivers;
        }
        for (const auto& component : target->components()) {
            if (detail::TakesEvents(*component) && dynamic_cast<Handler*>(component.get()) != nullptr) {
                receivers.emplace_back(component.get());
            }
        }
        return receivers;
    }
};

} // namespace engine
