/*
 * Checks how loosely typed values become typed C++ ones: reading members of a Value map, the
 * errors that name the offending key, shared maps, and the one-line text form. It also creates
 * objects through Type, using the small Fruit and Apple classes, and checks the number conversions
 * for their edge cases.
 */
#include "platform/core/Value.h"

#include "platform/core/Numbers.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

enum class Season { Spring, Winter };
// The tags stand in the order of the enumerators, which is what ties "WINTER" to Season::Winter.
// The argument has no name because it only selects the overload.
EnumTags describeEnum(Season) {
    return {"SPRING", "WINTER"};
}

struct IRound : virtual Object {};
// Object is a virtual base here and in IRound, so an Apple holds a single Object although it
// reaches it by two paths. ConstructorArguments states what create has to pass on, and Apple
// inherits it together with the constructor.
struct Fruit : virtual Object {
    using ConstructorArguments = Arguments<const std::string&>;
    explicit Fruit(const std::string& colour) : colour(colour) {}
    std::string colour;
};
struct Apple : Fruit, IRound {
    using Fruit::Fruit;
};

TEST(Value, ReadsMembersIntoTypedFields) {
    const Value entry = ValueMap{{"count", 12.5},      {"at", ValueMap{{"x", 3}}},
                                 {"season", "WINTER"}, {"steps", ValueArray{1, 2}},
                                 {"empty", nullptr},   {"kind", Season::Spring}};
    // Reading an int cuts the fraction off. A Point without its "y" gets 0 for it, and an enum can
    // be read from its tag or from a stored enumerator.
    EXPECT_EQ(entry.get<int>("count"), 12);
    EXPECT_EQ(entry.get<Point>("at"), (Point{3, 0}));
    EXPECT_EQ(entry.get<Season>("season"), Season::Winter);
    EXPECT_EQ(entry.get<Season>("kind"), Season::Spring);
    EXPECT_EQ(entry.get<std::vector<double>>("steps"), (std::vector<double>{1, 2}));
    // A null member counts as present for has, yet yields the fallback.
    EXPECT_EQ(entry.get("empty", 7), 7);
    EXPECT_TRUE(entry.has("empty"));
    EXPECT_FALSE(entry.has("missing"));
    EXPECT_EQ(Value().find<double>("anything"), std::nullopt);
}

TEST(Value, NamesTheKeyOfAWrongKind) {
    const Value entry = ValueMap{{"speed", "fast"}, {"at", ValueMap{{"y", true}}}};
    // The fallback does not cover a value of the wrong kind, which is an error even so. Errors
    // from nested members gain one key per level, from the outside in.
    EXPECT_EQ(errorOf([&] { entry.get("speed", 1.0); }), "Key \"speed\": expected a number, found a text");
    EXPECT_EQ(errorOf([&] { entry.get<bool>("on"); }), "Key \"on\": expected a flag, found nothing");
    EXPECT_EQ(errorOf([&] { entry.get<Point>("at"); }),
              "Key \"at\": Key \"y\": expected a number, found a flag");
}

TEST(Value, SharesMapsAndKeepsTheirKeysInOrder) {
    Value first = ValueMap{{"b", 1}, {"a", ValueMap{{"inner", 2}}}};
    const Value second = first;
    // Copies of a Value share one map, so a write through the second shows in the first; const
    // protects the handle and not the contents. Overwriting "b" keeps its place, and "c" goes to
    // the end.
    second.set("b", 3);
    second.set("c", 4);
    EXPECT_EQ(first.toString(), "{b:3,a:{inner:2},c:4}");
    // The new value lives inside the map that is being let go by the same variable, so it must
    // survive its own assignment.
    first = first["a"];
    EXPECT_EQ(first, Value(ValueMap{{"inner", 2.0}}));
}

TEST(Value, QuotesItselfInOneShortLine) {
    const std::string sixty(60, 'x');
    // The limit is 60 characters, not bytes: 59 x and two é are 61 characters, so one whole é
    // stays before the ellipsis. Control characters are written as escapes, up to and including
    // U+009B, while U+00A0 is printable and stays.
    const struct {
        Value value;
        std::string line;
    } cases[] = {
        {ValueArray{1, "a"}, "[1,a]"},
        {sixty, sixty},
        {sixty + "y", sixty + "…"},
        {std::string(5'000'000, 'x'), sixty + "…"},
        {std::string(59, 'x') + "éé", std::string(59, 'x') + "é…"},
        {"two\nlines\tand\r\x1b[2J\x7f\u009b", "two\\nlines\\tand\\u000d\\u001b[2J\\u007f\\u009b"},
        {"\u00a0é", "\u00a0é"},
    };
    // The failure text is cut to 80 bytes, as one of the values is five million characters long.
    for (const auto& [value, line] : cases)
        EXPECT_EQ(value.toShortString(), line) << value.toString().substr(0, 80);
}

TEST(Type, CreatesInstancesAndKnowsItsBases) {
    const Type* apple = typeOf<Apple>();
    EXPECT_EQ(Type::find("platform.Apple"), apple);
    // The object is made as an Apple but handed out as a Fruit, and Type::of still reports its
    // real type.
    const auto fruit = apple->create<Fruit>("red");
    EXPECT_EQ(fruit->colour, "red");
    EXPECT_EQ(share(fruit.get()), fruit);
    EXPECT_EQ(Type::of(*fruit), apple);
    EXPECT_TRUE(typeOf<IRound>()->isInstance(*fruit));
    EXPECT_TRUE(apple->isA(*typeOf<IRound>()));
    EXPECT_FALSE(typeOf<Fruit>()->isA(*apple));
    // Without a type argument the result is asked for as Object. The missing colour makes the
    // creation fail with an error.
    EXPECT_EQ(errorOf([&] { apple->create(); }), "Cannot create platform.Apple as platform.Object");
}

TEST(Numbers, CutRoundAndPrintWithoutSurprises) {
    // The cut drops the fraction and wraps modulo 2^32: 2^32 + 1 gives 1, 2^31 gives the smallest
    // int, and infinity gives 0. Halves round towards positive infinity, so -2.5 becomes -2 and
    // 0.5 becomes 1.
    const struct {
        double number;
        int cut;
        double rounded;
        const char* text;
    } cases[] = {{-2.5, -2, -2, "-2.5"},
                 {0.5, 0, 1, "0.5"},
                 {100000, 100000, 100000, "100000"},
                 {4294967297.0, 1, 4294967297.0, "4294967297"},
                 {2147483648.0, INT32_MIN, 2147483648.0, "2147483648"},
                 {INFINITY, 0, INFINITY, "Infinity"},
                 {1e300, 0, 1e300, "1e+300"}};
    for (const auto& [number, cut, rounded, text] : cases) {
        EXPECT_EQ(toInt32(number), cut) << text;
        EXPECT_EQ(roundHalfUp(number), rounded) << text;
        EXPECT_EQ(numberText(number), text);
    }
}

} // namespace
} // namespace platform
