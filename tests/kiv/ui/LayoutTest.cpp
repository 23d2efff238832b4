/*
 * Places a box against a frame through layout constraints and compares the bounds after an update.
 * Constraints run in the order they were added, each one working on the box as the previous ones
 * left it.
 */
#include "kiv/ui/Widgets.h"
#include "kiv/ui/layout/HeightConstraint.h"
#include "kiv/ui/layout/HorizontalPositionConstraint.h"
#include "kiv/ui/layout/LayoutManager.h"
#include "kiv/ui/layout/VerticalPositionConstraint.h"
#include "kiv/ui/layout/WidthConstraint.h"
#include "kiv/ui/layout/XPositionConstraint.h"
#include "kiv/ui/layout/YPositionConstraint.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

class LayoutTest : public testing::Test {
protected:
    Rectangle boxAfterUpdate() {
        layout.update();
        return box->getBounds(view.get());
    }

    // `view` is built from `frame` and `box`, so it must be declared after them.
    std::shared_ptr<Sprite> frame = makeBox("frame", {100, 50, 200, 100});
    std::shared_ptr<Sprite> box = makeBox("box", {0, 0, 40, 20});
    std::shared_ptr<Sprite> view = makeGroup("view", {frame, box});
    LayoutManager layout;
};

TEST_F(LayoutTest, EachConstraintSeesTheResultOfThoseBeforeIt) {
    // Width is 200 - 120 = 80, centred x is 200 - 40 = 160, and y is 150 - 20 - 5 = 125 with the
    // height still 20. The height of 40 comes last and does not move the box; set first, it would
    // give y = 105.
    layout.add<WidthConstraint>(*box, *frame, -120);
    layout.add<HorizontalPositionConstraint>(*box, *frame, 0.5, 0.5);
    layout.add<VerticalPositionConstraint>(*box, *frame, 1, 1, -5);
    layout.add<HeightConstraint>(*box, *frame, -60);
    EXPECT_EQ(boxAfterUpdate(), (Rectangle{160, 125, 80, 40}));
}

TEST_F(LayoutTest, PresentOffsetsAreKeptAsTheAnchorGrows) {
    box->setMatrix(Matrix().translate(250, 90));
    layout.add(WidthConstraint::fromCurrentOffset(*box, *frame));
    layout.add(HeightConstraint::fromCurrentOffset(*box, *frame));
    layout.add(XPositionConstraint::fromCurrentOffset(*box, *frame, 1));
    layout.add(VerticalPositionConstraint::fromCurrentOffset(*box, *frame, 0.5, 0.5));
    EXPECT_EQ(boxAfterUpdate(), (Rectangle{250, 90, 40, 20}));

    // The frame becomes (200, 100, 400, 200). The kept offsets give width 400 - 160, height 200 -
    // 80, x 600 - 50, and a middle at 200.
    frame->setMatrix(Matrix().scale(2, 2));
    EXPECT_EQ(boxAfterUpdate(), (Rectangle{550, 140, 240, 120}));
}

TEST_F(LayoutTest, AConstraintEndsWithItsAnchorOrOnRemoval) {
    auto mark = makeBox("mark", {7, 7, 1, 1});
    view->addChild(mark);
    layout.add<YPositionConstraint>(*box, *mark);
    layout.add<XPositionConstraint>(*box, *frame);
    layout.removeByObject(*frame);
    EXPECT_EQ(boxAfterUpdate().topLeft(), (Point{0, 7}));

    box->setY(0);
    view->removeChild(mark);
    // The constraint does not keep its anchor alive. With the mark gone, y stays 0 instead of
    // returning to 7.
    mark.reset();
    EXPECT_EQ(boxAfterUpdate().topLeft(), (Point{0, 0}));
}

} // namespace
} // namespace kiv
