/*
 * Checks that a Value can carry a plain struct and hand it back unchanged, and that a message
 * delivers it to a component function found by name.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Value.h"
#include "tests/support/EngineFixture.h"

namespace {

struct Delivery {
    std::string what;
    int count = 0;
};

class Receiver : public engine::Behaviour {
    ENGINE_COMPONENT(Receiver, engine::Behaviour)
public:
    Delivery received;
    // Keeps a copy, so the test can inspect the record after the message has been delivered.
    void Take(const Delivery& delivery) { received = delivery; }
    static void Describe(engine::TypeBuilder<Receiver>& t) { t.op("Take", &Receiver::Take); }
};

using ValueTest = testing_support::EngineFixture;

TEST_F(ValueTest, AnyRecordCarriedByOfReadsBackAsItselfAndReachesAnOperationByName) {
    const engine::Value value = engine::Value::Of(Delivery{"parcel", 2});
    Delivery back;
    ASSERT_TRUE(value.TryGet(back));
    EXPECT_EQ(back.what, "parcel");
    EXPECT_EQ(back.count, 2);
    int number = 0;
    // A type mismatch is reported by the return value, in both directions: a record is no int, and
    // an int is no record.
    EXPECT_FALSE(value.TryGet(number));
    EXPECT_FALSE(engine::Value(3).TryGet(back));

    auto* receiver = engine::GameObject::Create("receiver")->AddComponent<Receiver>();
    receiver->SendMessage("Take", value);
    EXPECT_EQ(receiver->received.what, "parcel");
}

} // namespace
