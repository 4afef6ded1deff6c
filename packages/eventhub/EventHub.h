#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "packages/eventhub/Notification.h"

namespace eventhub {

// Named notifications from a sender to the components that observe the name. Posting calls, on each observer
// in the order they were added, its operation of the same name (as registered with the type), with the
// Notification carried in an engine::Value; an operation without an argument is called without one.
//
// An observer is a registration of one component for one name, made once however often it is added; it lasts
// until it is removed or the component is destroyed, and holds while the component is disabled or inactive.
// Observers may add and remove observers, themselves included, while a notification is delivered: one added
// gets the next notification, one removed before its turn gets none.
class EventHub : public engine::Behaviour {
    ENGINE_COMPONENT(EventHub, engine::Behaviour)
public:
    // The hub the game posts through: the first one in the loaded scenes, or else a new one on an object named
    // "EventHub" that is kept across scene loads.
    static EventHub* Default();

    void AddObserver(engine::Component* observer, std::string_view name);
    void RemoveObserver(engine::Component* observer, std::string_view name);
    void PostNotification(engine::Component* sender, std::string_view name);
    void PostNotification(engine::Component* sender, std::string_view name, NotificationData data);
    void PostNotification(const Notification& notification);

    // The live observers of a name.
    int ObserverCount(std::string_view name) const;

private:
    using Observers = std::vector<engine::Ref<engine::Component>>;

    bool Observes(const engine::Ref<engine::Component>& observer, std::string_view name) const;
    static void Deliver(engine::Component& observer, const std::string& name, const engine::Value& argument);

    std::map<std::string, Observers, std::less<>> observers_;
};

} // namespace eventhub
