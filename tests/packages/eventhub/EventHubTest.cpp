/*
 * Checks how the event hub delivers named notifications to components that observe them. A post
 * looks up the observers of a name and calls the operation each one has registered under that same
 * name, and the test observers note their labels in one shared list, which shows who was called
 * and in what order. The tests cover destroyed observers, changes made in the middle of a
 * delivery, observers that fail, and which hub counts as the default after scene loads.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneManager.h"
#include "packages/eventhub/EventHub.h"
#include "tests/support/EngineFixture.h"

namespace {

using eventhub::EventHub;
using eventhub::Notification;

// Shared by all riders and emptied in SetUp; tests that post in several rounds clear it between
// them so each expectation covers one round.
std::vector<std::string> heard;

// Observes "RideCar" with the notification and "Ping" without it; `onRideCar` lets a test act mid-delivery.
class Rider : public engine::Behaviour {
    ENGINE_COMPONENT(Rider, engine::Behaviour)
public:
    std::string label;
    // A copy of the latest "RideCar" notification, so a test can look at it after the delivery is
    // over. Ping leaves it alone.
    Notification last;
    std::function<void(Rider&)> onRideCar;

    // The label is noted before the callback runs, so a rider that throws or removes itself still
    // shows up as called.
    void RideCar(const Notification& notification) {
        heard.push_back(label);
        last = notification;
        if (onRideCar) {
            onRideCar(*this);
        }
    }
    void Ping() { heard.push_back(label + " ping"); }

    // The hub finds operations by these strings, so they must match the names the tests observe
    // and post.
    static void Describe(engine::TypeBuilder<Rider>& t) {
        t.op("RideCar", &Rider::RideCar);
        t.op("Ping", &Rider::Ping);
    }
};

// Registers no operations, which makes it an observer that can be added but not called.
class Deaf : public engine::Behaviour {
    ENGINE_COMPONENT(Deaf, engine::Behaviour)
};

class EventHubTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        heard.clear();
    }
    // The label equals the object's name. Tests keep the result in an engine::Ref where the rider
    // may be destroyed or is used across frames.
    static Rider* MakeRider(const std::string& label) {
        Rider* rider = engine::GameObject::Create(label)->AddComponent<Rider>();
        rider->label = label;
        return rider;
    }
};

TEST_F(EventHubTest, PostingCallsTheOperationOfTheNameWithSenderAndDataAndSkipsDestroyedObservers) {
    EventHub* hub = EventHub::Default();
    engine::Ref<Rider> first = MakeRider("first");
    engine::Ref<Rider> second = MakeRider("second");
    engine::Ref<Rider> trigger = MakeRider("trigger");
    hub->AddObserver(first, "RideCar");
    hub->AddObserver(second, "RideCar");
    // Adding the same observer for the same name again must not make it hear the notification
    // twice.
    hub->AddObserver(second, "RideCar");
    hub->AddObserver(second, "Ping");

    // The data holds an entry with the notification's own name beside a plain number, so both an
    // object reference and an int have to come back with their types.
    hub->PostNotification(trigger, "RideCar", {{"RideCar", engine::Value(trigger)}, {"seats", 3}});
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"})) << "in the order added, each once";
    EXPECT_EQ(second->last.name, "RideCar");
    EXPECT_EQ(second->last.sender.get(), trigger.get());
    EXPECT_EQ(second->last.Get("RideCar").As<Rider*>(), trigger.get());
    EXPECT_EQ(second->last.Get("seats").As<int>(), 3);
    EXPECT_TRUE(second->last.Get("missing").empty());

    heard.clear();
    // The rider is destroyed without being taken off the hub. The frame lets the destruction take
    // effect before the next post, which must pass over it.
    engine::Object::Destroy(first->gameObject());
    Frames(1);
    hub->PostNotification(trigger, "RideCar");
    hub->PostNotification(nullptr, "Ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "second ping"}));
    EXPECT_FALSE(second->last.data.has_value()) << "posted without data";
    // One is left: the destroyed rider no longer counts, and the rider added twice counts once.
    EXPECT_EQ(hub->ObserverCount("RideCar"), 1);
}

TEST_F(EventHubTest, ObserversMayAddAndRemoveObserversWhileANotificationIsDelivered) {
    EventHub* hub = EventHub::Default();
    engine::Ref<Rider> leaver = MakeRider("leaver");
    engine::Ref<Rider> remover = MakeRider("remover");
    engine::Ref<Rider> removed = MakeRider("removed");
    engine::Ref<Rider> joiner = MakeRider("joiner");
    // Taking itself off the list during its own call must not make the hub skip the next observer.
    leaver->onRideCar = [hub](Rider& self) { hub->RemoveObserver(&self, "RideCar"); };
    remover->onRideCar = [hub, removed, joiner](Rider&) {
        hub->RemoveObserver(removed, "RideCar");
        hub->AddObserver(joiner, "RideCar");
    };
    // The joiner is left out on purpose; it gets onto the hub through the remover's callback.
    for (Rider* rider : {leaver.get(), remover.get(), removed.get()}) {
        hub->AddObserver(rider, "RideCar");
    }
    hub->PostNotification(nullptr, "RideCar");
    EXPECT_EQ(heard, (std::vector<std::string>{"leaver", "remover"})) << "removed before its turn; added too late";
    heard.clear();
    hub->PostNotification(nullptr, "RideCar");
    // In this round the remover removes an observer that is already gone and adds one that is
    // already there. Neither changes the result, and the joiner now hears the post because it was
    // on the list when the delivery began.
    EXPECT_EQ(heard, (std::vector<std::string>{"remover", "joiner"}));
}

TEST_F(EventHubTest, ObserversWithoutTheOperationOrThatThrowAreReportedAndTheOthersStillHear) {
    engine::LogCapture log;
    EventHub* hub = EventHub::Default();
    engine::Ref<Deaf> deaf = engine::GameObject::Create("deaf")->AddComponent<Deaf>();
    engine::Ref<Rider> thrower = MakeRider("thrower");
    engine::Ref<Rider> listener = MakeRider("listener");
    thrower->onRideCar = [](Rider&) { throw std::runtime_error("flat tyre"); };
    // The two observers that fail are added ahead of the listener, so it hears the post only if
    // the hub carries on after each failure.
    hub->AddObserver(deaf, "RideCar");
    hub->AddObserver(thrower, "RideCar");
    hub->AddObserver(listener, "RideCar");
    // A null observer and an empty name are both refused with an error instead of being stored.
    hub->AddObserver(nullptr, "RideCar");
    hub->AddObserver(listener, "");

    hub->PostNotification(nullptr, "RideCar");
    hub->PostNotification(nullptr, "NobodyListens");
    hub->PostNotification(nullptr, "");
    EXPECT_EQ(heard, (std::vector<std::string>{"thrower", "listener"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Deaf on \"deaf\" observes \"RideCar\" but has no operation"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "flat tyre"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AddObserver: no observer given"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "observes no name"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without a name reaches nobody"));
}

TEST_F(EventHubTest, DefaultHubIsTheOneInTheScenesOrANewOneKeptAcrossLoads) {
    WriteScenes({{"Level", R"({"objects": [{"id": 1, "name": "Hub", "components": [{"type": "EventHub"}]}]})"},
                 {"Empty", R"({"objects": []})"}});
    engine::SceneManager::LoadScene("Level");
    Frames(1);
    EXPECT_EQ(EventHub::Default()->gameObject()->name(), "Hub");

    // This scene brings no hub, so the next call to Default has to make one.
    engine::SceneManager::LoadScene("Empty");
    Frames(1);
    engine::Ref<EventHub> made = EventHub::Default();
    EXPECT_EQ(made->gameObject()->name(), "EventHub");
    EXPECT_EQ(EventHub::Default(), made.get());
    // The scene's own hub is present again, but the one already in use stays the default, so
    // observers added to it aren't cut off by a load.
    engine::SceneManager::LoadScene("Level");
    Frames(1);
    EXPECT_TRUE(made) << "the hub made on first use outlives scene loads";
    EXPECT_EQ(EventHub::Default(), made.get());
}

} // namespace
