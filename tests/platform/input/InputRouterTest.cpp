/*
 * Simulated pointer, finger and key input goes through a Harness, and the tests check which
 * display objects hear which events, and in what order. The fixture puts two boxes side by side in
 * one view, so that x = 50 falls on left and x = 150 on right. watch() subscribes a logger and
 * heard() takes the log and empties it, so an expectation covers just what came since the previous
 * call. The button test does without the fixture and reads drawn pixels instead.
 */
#include "harness/Harness.h"
#include "platform/display/Fixtures.h"
#include "platform/display/SimpleButton.h"
#include "platform/input/FocusEvent.h"

#include <gmock/gmock.h>
#include <utility>

using namespace platform;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Input : public testing::Test {
protected:
    Input() {
        view->setName("view");
        stage.setName("stage");
        stage.addChild(view);
    }

    template <class... Types>
    void watch(DisplayObject& object, Types... types) {
        // Logs the name of the watched object, not of the event's target, so a click on right that
        // bubbles up also shows as "view click". The object is held by reference and must still
        // exist when the event arrives.
        const auto note = [this, &object](Event& event) {
            _log.push_back(object.name() + " " + std::string(event.type()));
        };
        (listeners.push_back(object.subscribe(types, note)), ...);
    }

    std::vector<std::string> heard() { return std::exchange(_log, {}); }

    // The order of these members matters: stage refers into harness, and the boxes are built on
    // view. The listeners, declared after them, are destroyed before the objects they watch.
    Harness harness{{.touch = true}};
    Stage& stage = harness.stage();
    std::shared_ptr<Sprite> view = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> left = addBox(*view, "left", {0, 0, 100, 100});
    std::shared_ptr<Sprite> right = addBox(*view, "right", {100, 0, 100, 100});
    std::vector<Subscription> listeners;

private:
    std::vector<std::string> _log;
};

} // namespace

TEST_F(Input, ThePointerFindsTheTopmostObjectThatTakesIt) {
    const auto target = [&](Point point = {50, 50}) { return stage.pointerTargetAt(point).name(); };
    const auto cover = addBox(*view, "cover", {0, 0, 60, 60});
    // Full transparency still takes the pointer, while being invisible or mouse-disabled lets it
    // through to the box below.
    cover->setAlpha(0);
    EXPECT_EQ(target(), "cover");
    cover->setVisible(false);
    EXPECT_EQ(target(), "left");
    cover->setVisible(true);
    cover->setMouseEnabled(false);
    EXPECT_EQ(target(), "left");
    view->setMouseChildren(false);
    EXPECT_EQ(target(), "view");

    // A hit area works even when invisible, and replaces the view's own shape: (50, 50) lies over
    // left yet falls through to the stage, while (305, 5) is inside the area's 300 to 310.
    const auto area = addBox(*view, "area", {300, 0, 10, 10});
    area->setVisible(false);
    view->setHitArea(area);
    EXPECT_EQ(target(), "stage");
    EXPECT_EQ(target({305, 5}), "view");

    view->setHitArea(nullptr);
    view->setMouseEnabled(false);
    EXPECT_EQ(target(), "stage");
    // A view that takes no pointer itself can still let its children take it.
    view->setMouseChildren(true);
    EXPECT_EQ(target(), "left");
}

TEST_F(Input, AClickNeedsPressAndReleaseOnOneObjectWhichMayThenRemoveItself) {
    for (const auto& object : {left, right, view})
        watch(*object, MouseEvent::CLICK);
    // Pressed on left and released on right: not even view, the parent of both, gets a click.
    harness.pointerDown({50, 50});
    harness.pointerUp({150, 50});
    EXPECT_THAT(heard(), IsEmpty());

    // Subscribed after the logger, so "right click" is logged before the box goes. The click must
    // still bubble to view although its target has left the tree.
    listeners.push_back(right->subscribe(
        MouseEvent::CLICK, [&](MouseEvent&) { view->removeChild(std::exchange(right, nullptr)); }));
    harness.click({150, 50});
    EXPECT_THAT(heard(), ElementsAre("right click", "view click"));
}

TEST_F(Input, RollingIgnoresMovesBetweenChildrenAndNoticesWhatGoesAway) {
    watch(*view, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT);
    harness.movePointer({50, 50});
    EXPECT_THAT(heard(), ElementsAre("view rollOver", "view mouseOver"));
    // Crossing from left to right sends out and over up through view, but no roll events, as the
    // pointer never left it.
    harness.movePointer({150, 50});
    EXPECT_THAT(heard(), ElementsAre("view mouseOut", "view mouseOver"));
    right->setVisible(false);
    // The pointer has not moved here; the step alone has to find that the object under it is gone.
    harness.step();
    EXPECT_THAT(heard(), ElementsAre("view mouseOut", "view rollOut"));
}

TEST_F(Input, TwoFingersReachTheirOwnObjectsAndTheFirstAlsoClicks) {
    stage.setTouchInputMode(TouchInputMode::TouchPoint);
    for (const auto& object : {left, right})
        watch(*object, TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_END, TouchEvent::TOUCH_TAP,
              TouchEvent::TOUCH_ROLL_OVER, TouchEvent::TOUCH_ROLL_OUT, MouseEvent::CLICK);

    harness.fingerDown(1, {50, 50});
    harness.fingerDown(2, {150, 50});
    EXPECT_THAT(heard(), ElementsAre("left touchRollOver", "left touchBegin", "right touchRollOver",
                                     "right touchBegin"));
    // Finger 2 began on right and ends on left, so left hears its end but no tap.
    harness.moveFinger(2, {60, 50});
    harness.fingerUp(2, {60, 50});
    EXPECT_THAT(heard(), ElementsAre("right touchRollOut", "left touchRollOver", "left touchEnd",
                                     "left touchRollOut"));
    harness.fingerUp(1, {50, 50});
    EXPECT_THAT(heard(), ElementsAre("left touchEnd", "left touchTap", "left touchRollOut", "left click"));

    harness.fingerDown(1, {50, 50});
    heard();
    // The touch is cut off while down: its end is heard once, without tap or click, though the
    // finger is lifted afterwards.
    harness.setActive(false);
    harness.fingerUp(1, {50, 50});
    EXPECT_THAT(heard(), ElementsAre("left touchEnd", "left touchRollOut"));

    stage.setTouchInputMode(TouchInputMode::Pointer);
    harness.tap({150, 50});
    EXPECT_THAT(heard(), ElementsAre("right click"));
}

TEST_F(Input, TheStageHearsKeysBeforeAndAfterTheTreeWithOrWithoutAFocus) {
    int captured = 0;
    listeners.push_back(
        stage.subscribe(KeyboardEvent::KEY_UP, [&](KeyboardEvent&) { ++captured; }, {.useCapture = true}));
    watch(stage, KeyboardEvent::KEY_UP);
    watch(*left, KeyboardEvent::KEY_UP, FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT);

    stage.setFocus(left);
    harness.pressKey(Key::A);
    EXPECT_THAT(heard(), ElementsAre("left focusIn", "left keyUp", "stage keyUp"));
    // Removing the parent takes the focus from left, and the next key goes to the stage itself.
    // The capturing listener hears that one too, which makes two.
    stage.removeChild(view);
    harness.pressKey(Key::A);
    EXPECT_THAT(heard(), ElementsAre("left focusOut", "stage keyUp"));
    EXPECT_EQ(captured, 2);
}

TEST(SimpleButton, ShowsPointerAndFocusWithinItsHitShape) {
    Harness harness({.width = 100, .height = 100, .draw = true});
    const auto panel = std::make_shared<Sprite>(testSymbol("Panel"));
    const auto button = panel->requireChild<SimpleButton>("button");
    harness.stage().addChild(panel);
    // The step comes first so that the new state is drawn before the centre pixel is read.
    const auto look = [&] {
        harness.step();
        return harness.pixel(50, 50);
    };
    constexpr std::uint32_t UP = 0xFF0000, OVER = 0x00FF00, DOWN = 0x0000FF;

    harness.movePointer({12, 12});
    EXPECT_EQ(look(), UP) << "in the corner of the hit shape's box";
    harness.movePointer({80, 50});
    EXPECT_EQ(look(), OVER);
    harness.pointerDown({80, 50});
    EXPECT_EQ(look(), DOWN);
    harness.pointerUp({99, 99});
    EXPECT_EQ(look(), UP);
    // The pointer is off the button by now, so the over look comes from the focus alone.
    harness.stage().setFocus(button);
    EXPECT_EQ(look(), OVER);
}
