#include "kiv/core/Records.h"
#include "kiv/serialization/IObjectDeserializable.h"
#include "kiv/serialization/IObjectSerializable.h"
#include "kiv/serialization/ObjectSerializationUtility.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

namespace kiv::records {
namespace {

using namespace ObjectSerializationUtility;

struct Envelope : IObjectSerializable, IObjectDeserializable {
    Value serializeToObject(const Value& options) const override { return ValueArray{content, options}; }
    void deserializeFromObject(const Value& data, const Value& options) override {
        content = ValueArray{data, options};
    }
    Value content;
};

TEST(Serialization, RecordsSurviveTheRoundTripWithTheirAncestorsMembers) {
    const Value figure = ValueMap{{"points", ValueArray{ValueMap{{"x", 1}, {"y", 2}}}},
                                  {"extra", ValueMap{{"any", "thing"}}},
                                  {"type", typeOf<Outline>()->name()},
                                  {"friction", 0.9}};
    const Value stored =
        ValueMap{{"_figure", figure}, {"paint", ValueMap{{"name", "TINTED"}, {"params", ValueArray{7}}}}};

    const auto holder = deserializeAs<Holder>(stored);
    const auto outline = as<Outline>(holder->figure());
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->points, (std::vector<Point>{{1, 2}}));
    EXPECT_EQ(outline->type, typeOf<Outline>());
    EXPECT_NE(&outline->extra.map(), &figure["extra"].map());
    EXPECT_EQ(holder->paint, tinted(7));
    EXPECT_EQ(serializeValue(holder), stored);
}

TEST(Serialization, StructuresAndEnumerationsSurviveTheRoundTrip) {
    const std::pair<Value, const Type*> cases[] = {
        {Rectangle{1, 2, 3, 4}, typeOf<Rectangle>()},
        {ColorTransform{1, 2, 3, 4, 5, 6, 7, 8}, typeOf<ColorTransform>()},
        {Paint::None, typeOf<Paint>()},
        {"abc", typeOf<double>()},
        {nullptr, typeOf<Outline>()}};
    for (const auto& [value, type] : cases)
        EXPECT_EQ(deserializeValue(serializeValue(value), type), value) << value.toString();
}

TEST(Serialization, AMissingKeyLeavesTheEmptyValue) {
    EXPECT_EQ(deserializeAs<Outline>(ValueMap{{"unknown", 1}})->friction(), 0);
}

TEST(Serialization, AMemberOfTheWrongKindIsNamedAndNotWritten) {
    const std::pair<ValueMap, const char*> cases[] = {
        {{{"friction", "high"}}, R"(Key "friction": expected a number, found a text)"},
        {{{"points", ValueArray{"here"}}}, R"(Key "points": expected a point, found a text)"},
        {{{"type", 3}}, R"(Key "type": expected a type, found a number)"},
        {{{"type", "no.Such"}}, "Type not found: 'no.Such'"}};
    for (const auto& [data, message] : cases) {
        Outline outline;
        const Value stored = data;
        EXPECT_EQ(
            errorOf([&] { copyClassPropertyValues(*typeOf<Outline>()->definition(), stored, outline); }),
            message);
        EXPECT_EQ(outline.friction(), 0.5);
    }
}

TEST(Serialization, RefusesUnknownTypesAndIllFittingEnumerationValues) {
    EXPECT_EQ(errorOf([] { deserializeValue(1, "Point"); }), "Unknown type: Point");
    EXPECT_THROW(deserializeEnum("GLOSSY", typeOf<Paint>()), Error);
    EXPECT_THROW(deserializeEnum("TINTED", typeOf<Paint>()), Error);
    EXPECT_EQ(deserializeType(3), nullptr);
    EXPECT_EQ(deserializeType("alias", [](std::string_view) { return typeOf<Figure>(); }), typeOf<Figure>());
}

TEST(Serialization, ObjectsWithTheirOwnFormGetTheOptionsAtAnyDepth) {
    const Value envelopes = deserializeArray(ValueArray{1}, typeOf<Envelope>(), "in");
    EXPECT_EQ(serializeValue(ValueMap{{"all", envelopes}}, "out").toString(), "{all:[[[1,in],out]]}");
}

} // namespace
} // namespace kiv::records
