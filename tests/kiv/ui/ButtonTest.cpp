/*
 * Plays pointer and focus input against buttons on a harness stage and reads the resulting state
 * from the names of the visible children. `show` puts the control under test on the stage and
 * remembers it, and `look` joins those names, so an expected string also proves that no second
 * state is showing.
 */
#include "harness/Harness.h"
#include "kiv/ui/Widgets.h"
#include "kiv/ui/controls/CheckBox.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

constexpr Point INSIDE{10, 10};
constexpr Point OUTSIDE{300, 300};

class ButtonTest : public testing::Test {
protected:
    // The new control also becomes `button`, which is what `look` reads. A control shown earlier
    // stays on the stage.
    template <class Control = Button>
    std::shared_ptr<Control> show(const std::vector<std::string>& looks) {
        std::vector<std::shared_ptr<DisplayObject>> artwork;
        for (const std::string& name : looks)
            artwork.push_back(makeBox(name));
        const auto control = std::make_shared<Control>(artwork);
        harness.stage().addChild(control);
        button = control;
        return control;
    }

    /// The names of the children that can be seen.
    std::string look() const {
        std::string names;
        for (const auto& child : button->children())
            names += child->visible() ? child->name() : "";
        return names;
    }

    Harness harness;
    std::shared_ptr<Button> button;
};

TEST_F(ButtonTest, FollowsAPressUntilItIsReleasedAnywhere) {
    show({"upState", "overState", "downState"});
    // Both settings run on one button, so the release at the end of a pass must leave it up for
    // the next.
    for (const bool upOnMouseOut : {false, true}) {
        button->setUpOnMouseOut(upOnMouseOut);
        harness.movePointer(INSIDE);
        EXPECT_EQ(look(), "overState");
        harness.pointerDown(INSIDE);
        harness.movePointer(OUTSIDE);
        EXPECT_EQ(look(), upOnMouseOut ? "upState" : "downState");
        harness.movePointer(INSIDE);
        EXPECT_EQ(look(), "downState");
        harness.movePointer(OUTSIDE);
        harness.pointerUp(OUTSIDE);
        EXPECT_EQ(look(), "upState");
    }

    // The press began outside, so entering with the pointer held gives neither the over nor the
    // down state.
    harness.pointerDown(OUTSIDE);
    harness.movePointer(INSIDE);
    EXPECT_EQ(look(), "upState") << "a drag from elsewhere";
}

TEST_F(ButtonTest, DisabledComesBeforeFocusAndFocusBeforeThePointer) {
    show({"upState", "overState", "downState", "disabledState"});
    harness.stage().setFocus(button);
    harness.pointerDown(INSIDE);
    EXPECT_EQ(look(), "overState");
    button->setEnabled(false);
    EXPECT_EQ(look(), "disabledState");

    button->setEnabled(true);
    // `removeChild` hands the button back and it is added again at once, with the pointer still
    // held over it.
    harness.stage().addChild(harness.stage().removeChild(button));
    EXPECT_EQ(look(), "upState") << "leaving the stage forgets the press and the focus";
}

TEST_F(ButtonTest, TakesThePointerOverItsUpStateOrItsOwnHitArea) {
    show({"upState"});
    EXPECT_EQ(&harness.stage().pointerTargetAt({39, 19}), button.get());
    EXPECT_NE(&harness.stage().pointerTargetAt({41, 19}), button.get());
    // With no down artwork, a pressed button goes on showing its up state.
    harness.pointerDown(INSIDE);
    EXPECT_EQ(look(), "upState");

    // The hit area covers 100 to 110 on both axes and replaces the up state as the target, so
    // `INSIDE` now misses this button. It is not drawn either.
    button = std::make_shared<Button>(std::vector<std::shared_ptr<DisplayObject>>{
        makeBox("upState"), makeBox("hitAreaBoundingBox", {100, 100, 10, 10})});
    harness.stage().addChild(button);
    EXPECT_EQ(&harness.stage().pointerTargetAt({105, 105}), button.get());
    EXPECT_NE(&harness.stage().pointerTargetAt(INSIDE), button.get());
    EXPECT_EQ(look(), "upState");
}

TEST_F(ButtonTest, ACheckBoxAnnouncesClicksButNotAssignments) {
    const auto box = show<CheckBox>({"upState", "upCheckedState", "overCheckedState"});
    std::vector<bool> announced;
    const auto listening =
        box->subscribe(Event::CHANGE, [&](Event&) { announced.push_back(box->checked()); });
    EXPECT_EQ(look(), "upState");

    box->setChecked(true);
    EXPECT_EQ(look(), "upCheckedState");
    harness.stage().setFocus(box);
    EXPECT_EQ(look(), "overCheckedState");

    // The box was checked by assignment, so the clicks give false, then true. Had `setChecked`
    // announced itself, the list would start with one more true.
    harness.click(INSIDE);
    harness.click(INSIDE);
    EXPECT_EQ(announced, (std::vector{false, true}));
}

} // namespace
} // namespace kiv
