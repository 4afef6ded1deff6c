/*
 * Writes described structs to JSON and reads them back, covering inheritance, enums, nested lists
 * and input that does not fit. Each struct lists its fields once in a Describe template, and
 * JsonUtility uses that list for both directions. The order of the field calls is therefore the
 * order of the output.
 */
#include "engine/core/JsonUtility.h"

#include <gtest/gtest.h>

namespace {

using engine::JsonUtility;

struct Inner {
    std::string id;
    std::vector<std::string> tags;
    template <class Builder> static void Describe(Builder& b) { b.field("id", &Inner::id).field("tags", &Inner::tags); }
};

// B is 4 rather than 1, so the tests can tell the enum's value from its position.
enum class Kind { A = 0, B = 4 };

struct Base {
    std::string code = "none";
    template <class Builder> static void Describe(Builder& b) { b.field("code", &Base::code); }
};

struct Outer : Base {
    bool flag = false;
    int count = 7;
    double rating = 0;
    Kind kind = Kind::A;
    std::vector<Inner> items;
    template <class Builder> static void Describe(Builder& b) {
        // Called before the struct's own fields so that the inherited ones are written first.
        Base::Describe(b);
        b.field("flag", &Outer::flag)
            .field("count", &Outer::count)
            .field("rating", &Outer::rating)
            .field("kind", &Outer::kind)
            .field("items", &Outer::items);
    }
};

TEST(JsonUtilityTest, WritesCompactlyInDeclarationOrderBaseFirst) {
    Outer record;
    record.code = "0000";
    record.flag = true;
    record.rating = 4.5;
    record.kind = Kind::B;
    // The quote in the id checks escaping in the output.
    record.items = {{"g\"1", {"a", "b"}}};
    EXPECT_EQ(JsonUtility::ToJson(record), "{\"code\":\"0000\",\"flag\":true,\"count\":7,\"rating\":4.5,\"kind\":4,"
                                           "\"items\":[{\"id\":\"g\\\"1\",\"tags\":[\"a\",\"b\"]}]}");
}

TEST(JsonUtilityTest, ReadsBackKeepingDefaultsAndSkippingUnknownKeys) {
    Outer record;
    std::string error;
    // Unknown keys are skipped even when they hold objects, a whole number is accepted for a
    // double, and null leaves the list empty. Fields that are not mentioned keep their initial
    // values.
    ASSERT_TRUE(JsonUtility::FromJson(
        R"({"extra": {"x": 1}, "flag": true, "rating": 3, "kind": 4, "items": [{"id": "7", "tags": null}]})", record,
        error))
        << error;
    EXPECT_EQ(record.code, "none");
    EXPECT_EQ(record.count, 7);
    EXPECT_TRUE(record.flag);
    EXPECT_DOUBLE_EQ(record.rating, 3);
    EXPECT_EQ(record.kind, Kind::B);
    ASSERT_EQ(record.items.size(), 1u);
    EXPECT_EQ(record.items[0].id, "7");
    EXPECT_TRUE(record.items[0].tags.empty());
}

TEST(JsonUtilityTest, WrongKindsAndNonObjectsFail) {
    // A fraction is refused for an int instead of being cut to 1, and an error inside a list
    // element fails the whole read.
    for (const char* text : {R"({"count": "seven"})", R"({"items": {"id": 1}})", R"({"count": 1.5})", "[1, 2]",
                             "not json", R"({"items": [{"id": 5}]})"}) {
        SCOPED_TRACE(text);
        Outer record;
        std::string error;
        EXPECT_FALSE(JsonUtility::FromJson(text, record, error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
