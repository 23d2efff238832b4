/*
 * Pins down the text that toJson() writes and what parseJson() and readJson() accept, down to the
 * exact messages for what they refuse. The limits on nesting and on keys are tested at the limit
 * and one past it, for reading and for writing, so that a value that can be written can also be
 * read back.
 */
#include "platform/storage/Json.h"

#include "support/Errors.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Json, ReadsBackWhatItWritesInTheSameOrder) {
    // "z" stands before "a" to show that members keep their order instead of being sorted, and
    // 4000000000 is too large for a signed 32-bit integer.
    const std::string text =
        R"({"z":[1,-2.5,4000000000,1700000000000,1e+300],"a":{"né":"\"\n"},"none":null,"on":true,"empty":[]})";
    const Value value = parseJson(text);
    EXPECT_EQ(toJson(value), text);
    EXPECT_EQ(value["z"].array()[0].kind(), Value::Kind::Integer);
    // The sum is 0.30000000000000004; written with fewer digits it would read back as 0.3, a
    // different double.
    EXPECT_EQ(parseJson(toJson(0.1 + 0.2, 2)).as<double>(), 0.1 + 0.2);
}

TEST(Json, LaysOutIndentedTextOneMemberALine) {
    const Value value =
        ValueMap{{"games", ValueArray{ValueMap{{"id", "A"}, {"box", Rectangle{1, 2.5, 3, 4}}}, ValueArray()}},
                 {"empty", ValueMap{}},
                 {"n", ValueArray{nullptr, true}}};
    EXPECT_EQ(toJson(value, 2),
              "{\n  \"games\": [\n    {\n      \"id\": \"A\",\n      \"box\": {\n        \"x\": 1,\n "
              "       \"y\": 2.5,\n        \"width\": 3,\n        \"height\": 4\n      }\n    },\n    []\n "
              " ],\n  \"empty\": {},\n  \"n\": [\n    null,\n    true\n  ]\n}");
}

TEST(Json, ReadingNamesARepeatedKeyAndKeepsToItsBudget) {
    // Both "b" and the outer "a" repeat; the inner one, completed first, is named, and the last
    // value wins.
    const JsonReading reading = readJson(R"({"a":{"b":1,"b":2},"a":{"b":3}})", 1 << 20);
    EXPECT_EQ(reading.repeatedKey, "b");
    EXPECT_EQ(reading.value["a"]["b"], 3);
    EXPECT_EQ(readJson(R"({"a":1})", 1 << 20).repeatedKey, std::nullopt);

    // Each empty map costs far more than its two bytes, and a long text about its length.
    std::string maps = "[{}";
    // Makes 10,000 maps in 30,001 bytes, so the budget below allows about 30 bytes for each.
    for (int map = 1; map < 10'000; ++map)
        maps += ",{}";
    maps += "]";
    EXPECT_EQ(errorOf([&] { readJson(maps, 10 * maps.size()); }), "It holds too many values for its size");
    const std::string text = '"' + std::string(100'000, 'x') + '"';
    EXPECT_EQ(readJson(text, 2 * text.size()).value.text().size(), 100'000);
}

TEST(Json, NamesANumberTooLargeToHoldAndABadByteInAText) {
    // Bytes count from 1: the last digit of 1e400 is byte 15, and text that ends after six bytes
    // fails at byte 7.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {R"({"deaths":1e400})", "The number 1e400 at byte 15 is beyond what the game can hold"},
        {"{\"id\":\"a\xFF\"}", "Malformed JSON at byte 9: a text holds a byte that is not UTF-8"},
        {R"({"id":)", "Malformed JSON at byte 7"},
    };
    for (const auto& [text, error] : cases)
        EXPECT_EQ(errorOf([&] { parseJson(text); }), error) << text;
}

TEST(Json, WritesWhatItHasNoFormForAsPlainData) {
    EXPECT_EQ(toJson(Rectangle{1, 2.5, 3, 4}), R"({"x":1,"y":2.5,"width":3,"height":4})");
    EXPECT_EQ(toJson(ValueArray{NAN, INFINITY}), "[null,null]");
    // Writing replaces a bad byte with U+FFFD, whereas reading refuses it.
    EXPECT_EQ(toJson("\xFF"), "\"\uFFFD\"");
    EXPECT_THROW(toJson(std::make_shared<Object>()), Error);
}

TEST(Json, RefusesEndlessNestingBothWays) {
    EXPECT_EQ(errorOf([] { parseJson(std::string(1'000'000, '[')); }), "JSON is nested too deeply");

    const Value deepest = parseJson(std::string(MAX_JSON_DEPTH, '[') + std::string(MAX_JSON_DEPTH, ']'));
    EXPECT_NO_THROW(toJson(deepest));
    // One map around the deepest array is a level too many, as maps and arrays share the limit.
    EXPECT_EQ(errorOf([&] { toJson(ValueMap{{"deeper", deepest}}); }), "JSON is nested too deeply");
}

TEST(Json, RefusesEndlessKeysBothWays) {
    const Value widest = ValueMap{};
    for (std::size_t key = 0; key < MAX_JSON_KEYS; ++key)
        widest.set(std::to_string(key), 0);
    const std::string text = toJson(widest);
    EXPECT_EQ(parseJson(text).map().size(), MAX_JSON_KEYS);

    // Dropping the opening brace splices the full object behind one more key, giving MAX_JSON_KEYS
    // + 1.
    EXPECT_EQ(errorOf([&] { parseJson(R"({"more":0,)" + text.substr(1)); }),
              "A JSON object has too many keys");
    widest.set("more", 0);
    EXPECT_EQ(errorOf([&] { toJson(widest); }), "A JSON object has too many keys");
}

} // namespace
} // namespace platform
