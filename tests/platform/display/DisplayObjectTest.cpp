/*
 * Builds small trees of sprites and checks their geometry, their named properties and the order of
 * their children. Boxes from the shared helper are added to a local root, so each expectation can
 * be worked out from the positions and sizes given there.
 */
#include "platform/display/Fixtures.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DisplayObject, GivesItsBoundsInAnySpace) {
    Sprite root;
    const auto outer = addBox(root, "outer", {10, 20, 5, 5});
    outer->setScaleX(2);
    const auto inner = addBox(*outer, "inner", {10, 0, 10, 30});
    const auto other = addBox(root, "other", {100, 100, 0, 0});

    EXPECT_EQ(inner->getBounds(inner.get()), (Rectangle{0, 0, 10, 30}));
    // The x of 10 is doubled by the parent's scale and moved by its 10: 10 + 2 × 10 = 30. The
    // width doubles to 20.
    EXPECT_EQ(inner->getBounds(&root), (Rectangle{30, 20, 20, 30}));
    EXPECT_EQ(inner->getBounds(other.get()), (Rectangle{-70, -80, 20, 30}));
    // The parent's bounds take in its child: 0 to 20 across, less the child's own x of 10.
    EXPECT_EQ(outer->getBounds(inner.get()), (Rectangle{-10, 0, 20, 30}));
    EXPECT_EQ(other->getBounds(&root), (Rectangle{100, 100, 0, 0}));
    EXPECT_TRUE(outer->hitTestPoint({45, 45}));
    // The point lies inside the joint bounds, 10 to 50 by 20 to 50, but on neither box.
    EXPECT_FALSE(outer->hitTestPoint({15, 45}));
}

TEST(DisplayObject, KeepsItsRotationAndItsNaturalSizeThroughAScaleOfZero) {
    Sprite root;
    const auto box = addBox(root, "box", {0, 0, 10, 20});
    box->setWidth(0);
    // The width is now 0, so the scale must come from the natural width: 50 / 10 = 5.
    box->setWidth(50);
    EXPECT_EQ(box->scaleX(), 5);
    EXPECT_EQ(box->height(), 20);

    box->setRotation(270);
    box->setScaleX(0);
    box->setScaleX(1);
    EXPECT_DOUBLE_EQ(box->rotation(), -90);
    // A quarter turn swaps the sides, so the height of 20 is the width here.
    EXPECT_NEAR(box->width(), 20, 1e-9);
}

TEST(DisplayObject, HasPropertiesByName) {
    Sprite sprite;
    EXPECT_TRUE(sprite.setProperty("alpha", 0.5));
    EXPECT_TRUE(sprite.setProperty("mouseEnabled", false));
    EXPECT_FALSE(sprite.setProperty("text", "none"));
    EXPECT_EQ(sprite.alpha(), 0.5);
    EXPECT_TRUE(sprite.getProperty("mouseEnabled") == Value(false));
    EXPECT_FALSE(sprite.getProperty("text").has_value());
}

TEST(DisplayObjectContainer, ReordersReparentsAndRefusesLoops) {
    Sprite root;
    const auto a = addBox(root, "a", {});
    const auto b = addBox(root, "b", {});
    const auto c = addBox(root, "c", {});
    // Adding a child again moves it to the end: b, c, a.
    root.addChild(a);
    root.setChildIndex(c, 0);
    EXPECT_EQ(root.children(), (std::vector<std::shared_ptr<DisplayObject>>{c, b, a}));

    // Gaining a new parent takes b from the root's own list, yet the root still contains it as a
    // descendant.
    a->addChild(b);
    EXPECT_EQ(root.numChildren(), 2);
    EXPECT_TRUE(root.contains(b));
    EXPECT_THROW(b->addChild(a), Error);
    EXPECT_THROW(root.removeChild(b), Error);
    EXPECT_THROW(root.getChildAt(2), Error);
}
