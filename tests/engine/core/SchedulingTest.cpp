/*
 * Checks when the scheduler runs coroutines, delayed calls and messages, and what stops them. A
 * Worker component appends a line to a shared list whenever one of its functions runs; a test
 * starts work, advances a number of frames and compares the lines gathered since its last look.
 * Frame counts turn into time at 60 frames per second. Later tests cover handles to destroyed
 * objects and an exception thrown during a frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Coroutine.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

// Shared by the components and the tests. It outlives each test, so SetUp must empty it.
std::vector<std::string> events;

class Worker : public engine::Behaviour {
    ENGINE_COMPONENT(Worker, engine::Behaviour)
public:
    // Ties each function to the string that Invoke, InvokeRepeating and SendMessage look up at run
    // time. Renaming a function without its string compiles but changes what the tests can call.
    static void Describe(engine::TypeBuilder<Worker>& t) {
        t.op("Tick", &Worker::Tick).op("Beat", &Worker::Beat).op("Ping", &Worker::Ping).op("Count", &Worker::Count);
    }
    // The frame number is part of the line, so a test can tell in which frame the call came and
    // not just that it came.
    void Tick() { events.push_back("tick " + std::to_string(engine::Time::frameCount())); }
    void Beat() { events.push_back("beat"); }
    void Ping(std::string text) { events.push_back("ping " + text); }
    void Count(int value) { events.push_back("count " + std::to_string(value)); }

    // One segment for each kind of wait, with a line at the start of each, so the list shows how
    // far the coroutine has got. Awaiting Inner holds back step 4 until Inner has finished, its
    // own wait included.
    engine::Coroutine Steps() {
        events.push_back("step 0");
        co_await engine::NextFrame{};
        events.push_back("step 1");
        co_await engine::WaitForSeconds(0.5f);
        events.push_back("step 2");
        co_await engine::WaitForSecondsRealtime(0.5f);
        events.push_back("step 3");
        co_await Inner();
        events.push_back("step 4");
    }
    engine::Coroutine Inner() {
        events.push_back("inner");
        co_await engine::EndOfFrame{};
        events.push_back("inner done");
    }
    // The name is taken by value because the coroutine frame keeps its own copy; a reference to
    // the caller's temporary would dangle after the first wait.
    engine::Coroutine Forever(std::string name) {
        while (true) {
            events.push_back(name);
            co_await engine::NextFrame{};
        }
    }
    // Stops itself along with the others. The call doesn't unwind the running segment: the code
    // goes on to the next co_await and is not resumed from there.
    engine::Coroutine StopperOfAll() {
        co_await engine::NextFrame{};
        events.push_back("stopping");
        StopAllCoroutines();
        events.push_back("still runs to its next wait");
        co_await engine::NextFrame{};
        events.push_back("never");
    }
};

class SchedulingTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        events.clear();
        object_ = engine::GameObject::Create("Worker");
        worker_ = object_->AddComponent<Worker>();
    }
    // Empties the list as it returns it, so each expectation sees only what happened since the
    // previous call. A bare call throws away lines a test doesn't care about.
    std::vector<std::string> Take() {
        auto taken = events;
        events.clear();
        return taken;
    }
    engine::Ref<engine::GameObject> object_;
    engine::Ref<Worker> worker_;
};

TEST_F(SchedulingTest, CoroutineWaitsInOrder) {
    worker_->StartCoroutine(worker_->Steps());
    EXPECT_EQ(Take(), std::vector<std::string>{"step 0"}) << "the first segment runs at once";
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"step 1"});
    // The wait began in the frame of step 1. 29 frames make about 0.483 seconds, just short of
    // 0.5, and the 30th completes it.
    Frames(29);
    EXPECT_TRUE(Take().empty()) << "half a second is 30 frames at 60 per second";
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"step 2"});
    // Set only now, since the game-time wait before step 2 would not have ended at scale 0.
    engine::Time::setTimeScale(0);
    Frames(30);
    EXPECT_EQ(Take(), (std::vector<std::string>{"step 3", "inner", "inner done", "step 4"}))
        << "real-time waits go on at time scale 0; the end of the frame comes in the same frame";
}

TEST_F(SchedulingTest, GameTimeWaitStopsAtTimeScaleZero) {
    engine::Time::setTimeScale(0);
    worker_->StartCoroutine(worker_->Steps());
    // More than three times the 30 frames the wait needs at normal speed. Step 1 still appears,
    // because waiting for the next frame doesn't depend on the time scale.
    Frames(100);
    EXPECT_EQ(Take(), (std::vector<std::string>{"step 0", "step 1"}));
}

TEST_F(SchedulingTest, StopAllFromInsideARunningCoroutine) {
    worker_->StartCoroutine(worker_->Forever("a"));
    worker_->StartCoroutine(worker_->StopperOfAll());
    Frames(3);
    // The first "a" comes from StartCoroutine itself; the stopper's first segment writes nothing.
    // Frame 1 resumes both in the order they were started, and the other two frames add nothing.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a", "a", "stopping", "still runs to its next wait"}));
    EXPECT_EQ(engine::Scheduler::Get().runningCount(), 0u);
}

TEST_F(SchedulingTest, DestroyStopsCoroutinesAndDelayedCalls) {
    worker_->StartCoroutine(worker_->Forever("alive"));
    worker_->Invoke("Tick", 0.1f);
    engine::Object::Destroy(object_);
    Frames(1);
    EXPECT_FALSE(object_);
    EXPECT_FALSE(worker_);
    // Drops the "alive" lines written before the object went. The 20 frames that follow last 0.33
    // seconds, well past the 0.1 at which the tick was due.
    Take();
    Frames(20);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(engine::Scheduler::Get().runningCount(), 0u);
}

TEST_F(SchedulingTest, DeactivationStopsCoroutinesAndStartIsRefusedWhileInactive) {
    worker_->StartCoroutine(worker_->Forever("x"));
    object_->SetActive(false);
    Take();
    Frames(2);
    EXPECT_TRUE(Take().empty());
    engine::LogCapture log;
    worker_->StartCoroutine(worker_->Forever("y"));
    EXPECT_TRUE(log.Contains("is inactive"));
    // A refused start doesn't even run the first segment, which would have written "y".
    EXPECT_TRUE(Take().empty());
}

TEST_F(SchedulingTest, DelayedCallsByName) {
    worker_->Invoke("Tick", 0.05f);
    worker_->InvokeRepeating("Beat", 0, 1);
    EXPECT_TRUE(worker_->IsInvoking("Tick"));
    Frames(3);
    // 0.05 seconds is three frames, hence "tick 3". The beat has no delay and comes first; its
    // next one is a second later, inside the following 60 frames.
    EXPECT_EQ(Take(), (std::vector<std::string>{"beat", "tick 3"}));
    EXPECT_FALSE(worker_->IsInvoking("Tick"));
    EXPECT_TRUE(worker_->IsInvoking("Beat"));
    Frames(60);
    EXPECT_EQ(Take(), std::vector<std::string>{"beat"});
    worker_->CancelInvoke("Beat");
    // Two seconds, in which two more beats would have come.
    Frames(120);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(worker_->IsInvoking());

    engine::LogCapture log;
    worker_->Invoke("Missing", 0);
    Frames(1);
    EXPECT_TRUE(log.Contains("Trying to Invoke method: Worker.Missing couldn't be called."));
}

TEST_F(SchedulingTest, Messages) {
    engine::LogCapture log;
    auto child = engine::GameObject::Create("Child");
    child->transform()->SetParent(object_->transform());
    // Gives the child a receiver of its own, so a broadcast from the parent or a message sent
    // upwards from the child is counted twice.
    child->AddComponent<Worker>();

    struct Case {
        const char* name;
        std::function<void()> send;
        std::vector<std::string> received;
        bool error;
    };
    std::vector<Case> cases = {
        {"with an argument", [&] { object_->SendMessage("Ping", engine::Value("hi")); }, {"ping hi"}, false},
        {"a number converts", [&] { object_->SendMessage("Count", engine::Value(2.0f)); }, {"count 2"}, false},
        {"broadcast reaches children",
         [&] { object_->BroadcastMessage("Count", engine::Value(1)); },
         {"count 1", "count 1"},
         false},
        {"upwards reaches parents",
         [&] { child->SendMessageUpwards("Count", engine::Value(3)); },
         {"count 3", "count 3"},
         false},
        {"no receiver, required", [&] { object_->SendMessage("Nobody"); }, {}, true},
        {"no receiver, not required",
         [&] { object_->SendMessage("Nobody", engine::SendMessageOptions::DontRequireReceiver); },
         {},
         false},
        {"inactive objects receive nothing",
         [&] {
             // The cases share one object, so it must be active again afterwards; the
             // wrong-argument case that follows needs a live receiver to report its error.
             object_->SetActive(false);
             object_->SendMessage("Ping", engine::Value("x"), engine::SendMessageOptions::DontRequireReceiver);
             object_->SetActive(true);
         },
         {},
         false},
        {"a wrong argument is reported", [&] { object_->SendMessage("Count", engine::Value("text")); }, {}, true},
    };
    for (const Case& each : cases) {
        log.Clear();
        Take();
        each.send();
        EXPECT_EQ(Take(), each.received) << each.name;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, ""), each.error) << each.name;
    }
}

TEST_F(SchedulingTest, HandlesReadEmptyAfterDestroy) {
    // A handle to the base type, made from the Worker handle, must go empty with it.
    // DestroyImmediate takes effect without a frame passing, unlike the Destroy test, which looks
    // only after one.
    engine::Ref<engine::Component> asComponent = worker_;
    engine::Ref<engine::Transform> transform = object_->transform();
    engine::Object::DestroyImmediate(object_);
    EXPECT_FALSE(asComponent);
    EXPECT_TRUE(transform == nullptr);
    EXPECT_THROW(worker_->Tick(), engine::MissingReferenceException);
    // A new object may reuse the slot; the old handle still reads empty.
    auto replacement = engine::GameObject::Create("New");
    EXPECT_FALSE(object_);
    EXPECT_TRUE(replacement);
}

class Thrower : public engine::Behaviour {
    ENGINE_COMPONENT(Thrower, engine::Behaviour)
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(SchedulingTest, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    object_->AddComponent<Thrower>();
    // The interval is shorter than a frame of about 0.0167 seconds. By the second frame four calls
    // would be due, at 0, 0.01, 0.02 and 0.03, yet exactly two lines are expected: one call per
    // frame, with no catching up. The count also proves that delayed calls still run in frames
    // where Update throws.
    worker_->InvokeRepeating("Tick", 0, 0.01f);
    engine::LogCapture log;
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "boom"));
    EXPECT_EQ(Take().size(), 2u);
}

} // namespace
