/*
 * Delivers named notifications to components that registered for the name, by invoking the
 * operation of that same name on each with the notification as its argument. Observers are held by
 * handles that turn empty when the component is destroyed, and the empty ones are swept out when a
 * name is next added to or posted. Delivery runs at once, inside the post, and allows for
 * observers that change the registrations or destroy the hub meanwhile.
 */
#include "packages/eventhub/EventHub.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace eventhub {

namespace {

engine::Ref<EventHub>& DefaultHub() {
    static engine::Ref<EventHub> hub;
    return hub;
}

void DropDestroyed(std::vector<engine::Ref<engine::Component>>& observers) {
    std::erase_if(observers, [](const engine::Ref<engine::Component>& observer) { return !observer; });
}

std::string Describe(const engine::Component& component) {
    return component.GetType().name() + " on \"" + component.name() + "\"";
}

} // namespace

// Looks in three places in turn: the remembered hub, one that already exists among the objects,
// and a newly made object. A remembered hub that was destroyed tests as empty, so the search
// starts again.
EventHub* EventHub::Default() {
    engine::Ref<EventHub>& hub = DefaultHub();
    if (hub) {
        return hub.get();
    }
    hub = engine::Objects::FindObjectOfType<EventHub>(true);
    if (hub) {
        return hub.get();
    }
    auto object = engine::GameObject::Create("EventHub");
    engine::Object::DontDestroyOnLoad(object.get());
    hub = object->AddComponent<EventHub>();
    return hub.get();
}

void EventHub::AddObserver(engine::Component* observer, std::string_view name) {
    if (observer == nullptr) {
        engine::Debug::LogError("EventHub::AddObserver: no observer given for \"" + std::string(name) + "\"");
        return;
    }
    if (name.empty()) {
        engine::Debug::LogError("EventHub::AddObserver: " + Describe(*observer) + " observes no name");
        return;
    }
    auto found = observers_.find(name);
    if (found == observers_.end()) {
        found = observers_.emplace(std::string(name), Observers{}).first;
    }
    DropDestroyed(found->second);
    engine::Ref<engine::Component> handle(observer);
    // Registering twice for a name keeps one entry, so each post arrives once and one removal is
    // enough.
    if (!Observes(handle, name)) {
        found->second.push_back(handle);
    }
}

// An observer or name that is not registered is ignored without a message. The name's entry stays
// in the map even when its list becomes empty.
void EventHub::RemoveObserver(engine::Component* observer, std::string_view name) {
    auto found = observers_.find(name);
    if (observer == nullptr || found == observers_.end()) {
        return;
    }
    const engine::Ref<engine::Component> handle(observer);
    std::erase_if(found->second, [&](const engine::Ref<engine::Component>& each) { return each.SameAs(handle); });
}

void EventHub::PostNotification(engine::Component* sender, std::string_view name) {
    PostNotification(Notification{sender, std::string(name), std::nullopt});
}

void EventHub::PostNotification(engine::Component* sender, std::string_view name, NotificationData data) {
    PostNotification(Notification{sender, std::string(name), std::move(data)});
}

void EventHub::PostNotification(const Notification& notification) {
    if (notification.name.empty()) {
        engine::Debug::LogWarning("EventHub::PostNotification: a notification without a name reaches nobody");
        return;
    }
    auto found = observers_.find(notification.name);
    if (found == observers_.end()) {
        return;
    }
    DropDestroyed(found->second);
    // Delivery walks a copy, because an observer may add or remove others while it is being
    // called, and changing the list being walked would break the loop.
    const Observers turns = found->second;
    const engine::Value argument = engine::Value::Of(notification);
    const engine::Ref<EventHub> self(this);
    for (const engine::Ref<engine::Component>& observer : turns) {
        // An observer may have destroyed the hub during its turn, after which `observers_` must
        // not be read.
        if (!self) {
            return;
        }
        // Checked again at each turn. If A, B and C observe and A removes B and adds D, then B is
        // skipped, C is called, and D waits for the next post.
        if (observer && Observes(observer, notification.name)) {
            Deliver(*observer, notification.name, argument);
        }
    }
}

int EventHub::ObserverCount(std::string_view name) const {
    auto found = observers_.find(name);
    if (found == observers_.end()) {
        return 0;
    }
    // Counts without sweeping, as the method is const, so destroyed observers still in the list
    // have to be passed over.
    return static_cast<int>(std::count_if(found->second.begin(), found->second.end(),
                                          [](const engine::Ref<engine::Component>& observer) { return !!observer; }));
}

bool EventHub::Observes(const engine::Ref<engine::Component>& observer, std::string_view name) const {
    auto found = observers_.find(name);
    return found != observers_.end() &&
           std::any_of(found->second.begin(), found->second.end(),
                       [&](const engine::Ref<engine::Component>& each) { return each.SameAs(observer); });
}

void EventHub::Deliver(engine::Component& observer, const std::string& name, const engine::Value& argument) {
    // Registration does not check for the operation, so a missing one shows up only here, at each
    // post.
    const engine::OperationInfo* operation = observer.GetType().FindOperation(name);
    if (operation == nullptr) {
        engine::Debug::LogError("EventHub: " + Describe(observer) + " observes \"" + name +
                                "\" but has no operation of that name; it is skipped");
        return;
    }
    try {
        operation->invoke(observer, argument);
    } catch (const std::exception& error) {
        // A standard exception stops here, so one failing observer does not keep the rest from
        // their turn.
        engine::Debug::LogException(error, &observer);
    }
}

} // namespace eventhub
