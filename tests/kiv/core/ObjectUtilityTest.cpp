#include "kiv/util/ObjectUtility.h"

#include "kiv/ICloneable.h"
#include "kiv/core/Records.h"
#include "kiv/util/TypeUtility.h"
#include "platform/display/Sprite.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

namespace kiv::records {
namespace {

using namespace ObjectUtility;

TEST(TypeUtility, KnowsAncestorsInterfacesAndEnumerations) {
    using namespace TypeUtility;
    EXPECT_TRUE(isSubClass(typeOf<Outline>(), typeOf<EventDispatcher>()));
    EXPECT_FALSE(isSubClass(typeOf<Outline>(), typeOf<Outline>()));
    EXPECT_FALSE(isSubClass(typeOf<Outline>(), typeOf<Figure>(), [](std::string_view) { return nullptr; }));
    EXPECT_TRUE(implementsInterface(typeOf<Outline>(), typeOf<IFlat>()));
    EXPECT_FALSE(implementsInterface("a text", typeOf<IFlat>()));
    EXPECT_TRUE(isClassInstance("a text"));
    EXPECT_FALSE(isClassInstance(ValueMap{}));
    EXPECT_TRUE(isEnumType(typeOf<Paint>()));
    EXPECT_EQ(errorOf([] { getEnumValues(typeOf<Paint>()); }),
              "kiv.records.Paint.TINTED takes 1 parameters, not 0");
}

TEST(ObjectUtility, ADeepCopySharesOnlyDisplayObjects) {
    const Value inner = ValueMap{{"x", 1}};
    const Value source = ValueMap{
        {"list", ValueArray{inner}}, {"paint", tinted(inner)}, {"sprite", std::make_shared<Sprite>()}};
    const Value deep = cloneValue(source);
    const Value shallow = cloneValue(source, false);
    EXPECT_EQ(deep, source);

    inner.set("x", 2);
    EXPECT_EQ(shallow, source);
    EXPECT_EQ(deep["list"].array()[0]["x"], Value(1));
    EXPECT_EQ(deep["paint"], tinted(ValueMap{{"x", 1}}));
}

TEST(ObjectUtility, CopiesInstancesByTheirMembers) {
    const auto holder = typeOf<Holder>()->create<Holder>();
    holder->figure()->setFriction(0.9);
    holder->figure()->undescribed = 2;
    const auto subscription = holder->figure()->subscribe(Event::CHANGE, [](Event&) {});

    const auto figure = cloneValue(holder, false).object<Holder>()->figure();
    EXPECT_NE(figure, holder->figure());
    EXPECT_TRUE(as<Outline>(figure));
    EXPECT_EQ(figure->friction(), 0.9);
    EXPECT_EQ(figure->undescribed, 1);
    EXPECT_FALSE(figure->hasEventListener(Event::CHANGE));

    struct Sheep : ICloneable {
        Value clone() const override { return "lamb"; }
    };
    EXPECT_EQ(cloneValue(std::make_shared<Sheep>()), Value("lamb"));
    EXPECT_THROW(cloneValue(std::make_shared<IFlat>()), Error);
}

TEST(ObjectUtility, MergesOneLevelDeepAndWritesOnlyPlainFields) {
    const Value base = ValueMap{{"a", 1}, {"b", ValueMap{{"x", 1}}}};
    EXPECT_EQ(traceObject(mergeObjects(base, ValueMap{{"b", ValueMap{{"y", "2"}, {"z", nullptr}}}})),
              R"({ a: 1, b: { y: "2", z: null } })");
    EXPECT_EQ(traceObject(base), "{ a: 1, b: { x: 1 } }");

    const auto outline = typeOf<Outline>()->create<Outline>();
    copyProperties(ValueMap{{"type", typeOf<Outline>()}, {"extra", 3}}, outline, {"type"});
    EXPECT_EQ(outline->extra, Value(3));
    EXPECT_EQ(outline->type, nullptr);
    EXPECT_EQ(errorOf([&] {
                  copyProperties(ValueMap{{"friction", 1}}, outline);
              }),
              "kiv.records.Outline has no variable friction");
}

TEST(ObjectUtility, FollowsKeyPaths) {
    const Value data =
        ValueMap{{"list", ValueArray{ValueMap{{"id", "a"}}, ValueMap{{"id", "b"}, {"age", 7}}}}};
    EXPECT_EQ(getProperty(data, {"list", ValueMap{{"id", "b"}}, "age"}), Value(7));
    EXPECT_EQ(getProperty(data, {"list", ValueMap{{"age", nullptr}}}), Value());
    EXPECT_EQ(getProperty(data, {"list", 5, true}), Value());
    EXPECT_EQ(errorOf([&] { getProperty(data, {"list", true}); }), "Unknown key value: true");
    EXPECT_EQ(errorOf([&] { setProperty(data, {0}, 1); }), "Unknown key value: 0");

    EXPECT_FALSE(setProperty(data, {"missing", "x"}, 1));
    EXPECT_TRUE(setProperty(data, {"list", 0, "id"}, "z"));
    EXPECT_TRUE(setProperty(data, {"list", 3}, 3));
    EXPECT_TRUE(setProperty(data, {"list", nullptr}, 4));
    EXPECT_EQ(data.toString(), "{list:[{id:z},{id:b,age:7},null,3,4]}");
}

} // namespace
} // namespace kiv::records
