#include "platform/storage/Json.h"

#include "support/Errors.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Json, ReadsBackWhatItWritesInTheSameOrder) {
    const std::string text =
        R"({"z":[1,-2.5,4000000000,1700000000000,1e+300],"a":{"né":"\"\n"},"none":null,"on":true,"empty":[]})";
    const Value value = parseJson(text);
    EXPECT_EQ(toJson(value), text);
    EXPECT_EQ(value["z"].array()[0].kind(), Value::Kind::Integer);
    EXPECT_EQ(parseJson(toJson(0.1 + 0.2, 2)).as<double>(), 0.1 + 0.2);
}

TEST(Json, WritesWhatItHasNoFormForAsPlainData) {
    EXPECT_EQ(toJson(Rectangle{1, 2.5, 3, 4}), R"({"x":1,"y":2.5,"width":3,"height":4})");
    EXPECT_EQ(toJson(ValueArray{NAN, INFINITY}), "[null,null]");
    EXPECT_EQ(toJson("\xFF"), "\"\uFFFD\"");
    EXPECT_THROW(toJson(std::make_shared<Object>()), Error);
}

TEST(Json, RefusesEndlessNestingBothWays) {
    EXPECT_EQ(errorOf([] { parseJson(std::string(1'000'000, '[')); }), "JSON is nested too deeply");

    const Value deepest = parseJson(std::string(MAX_JSON_DEPTH, '[') + std::string(MAX_JSON_DEPTH, ']'));
    EXPECT_NO_THROW(toJson(deepest));
    EXPECT_EQ(errorOf([&] { toJson(ValueMap{{"deeper", deepest}}); }), "JSON is nested too deeply");
}

TEST(Json, RefusesEndlessKeysBothWays) {
    const Value widest = ValueMap{};
    for (std::size_t key = 0; key < MAX_JSON_KEYS; ++key)
        widest.set(std::to_string(key), 0);
    const std::string text = toJson(widest);
    EXPECT_EQ(parseJson(text).map().size(), MAX_JSON_KEYS);

    EXPECT_EQ(errorOf([&] { parseJson(R"({"more":0,)" + text.substr(1)); }),
              "A JSON object has too many keys");
    widest.set("more", 0);
    EXPECT_EQ(errorOf([&] { toJson(widest); }), "A JSON object has too many keys");
}

} // namespace
} // namespace platform
