/*
 * Moves the keyboard focus through small trees of sprites, first by calling `FocusManager` and
 * then by key presses that `MenuControllerBase` turns into moves and clicks. Each test builds its
 * tree with `addControl`, and the focused object is compared by address. Tab indices set the
 * order, and a negative one keeps a control from being a target.
 */
#include "kiv/game/controllers/MenuControllerBase.h"
#include "kiv/support/TestApplication.h"
#include "kiv/ui/FocusManager.h"
#include "platform/input/MouseEvent.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// The order of calls matters as well: among equal tab indices the control added first is reached
// first, as in {0, 2, 2}, where moving on from place 0 leads to place 1.
std::shared_ptr<Sprite> addControl(DisplayObjectContainer& parent, int tabIndex) {
    auto control = std::make_shared<Sprite>();
    control->setTabEnabled(true);
    control->setTabIndex(tabIndex);
    parent.addChild(control);
    return control;
}

TEST(FocusManager, MovesToTheNearestTabIndexAndWrapsAround) {
    constexpr int NONE = -1;
    // `from` and `to` are places in `tabIndices`.
    const struct {
        // Order follows the index, not the place: in {5, 0, 2}, a step on from place 2 leads to
        // place 0, and with no focus it leads to place 1, the lowest index.
        std::vector<int> tabIndices;
        int from, direction, to;
    } cases[] = {
        {{0, 1, 2}, 2, 1, 0},    {{0, 1, 2}, 0, -1, 2},    {{0, 1, 2}, 1, 0, 0},  {{5, 0, 2}, 2, 1, 0},
        {{5, 0, 2}, NONE, 1, 1}, {{2, 5, 0}, NONE, -1, 1}, {{-1, 4, 3}, 0, 1, 2}, {{-1, 3, 4}, 0, -1, 2},
        {{0, 2, 2}, 0, 1, 1},    {{3}, 0, 1, 0},           {{-1}, NONE, 1, NONE},
    };
    for (const auto& [tabIndices, from, direction, to] : cases) {
        TestApplication app;
        // A map lets `controls[NONE]` yield a null pointer, which stands for no focus both as
        // start and as expected result.
        std::map<int, std::shared_ptr<Sprite>> controls;
        for (const int tabIndex : tabIndices)
            controls.emplace(static_cast<int>(controls.size()), addControl(app.root(), tabIndex));

        app.stage().setFocus(controls[from]);
        FocusManager::moveFocus(direction);
        EXPECT_EQ(app.stage().focus(), controls[to].get())
            << testing::PrintToString(tabIndices) << " from " << from << " by " << direction;
    }
}

TEST(FocusManager, SearchesHiddenBranchesAfterTheirSiblingsAndSkipsDisabledControls) {
    TestApplication app;
    const auto panel = addControl(app.root(), -1);
    panel->setVisible(false);
    addControl(*panel, 0);
    const auto inner = addControl(*panel, 2);
    // `outer` shares index 0 with the panel's first child, which was added earlier, yet it wins
    // because the panel is hidden. The next move skips the disabled index 1 and reaches `inner` at
    // 2, hidden or not.
    const auto outer = addControl(app.root(), 0);
    addControl(app.root(), 1)->setTabEnabled(false);

    FocusManager::moveFocus(1);
    EXPECT_EQ(app.stage().focus(), outer.get());
    FocusManager::moveFocus(1);
    EXPECT_EQ(app.stage().focus(), inner.get());

    EXPECT_TRUE(FocusManager::stageHasFocus());
    app.setActive(false);
    EXPECT_FALSE(FocusManager::stageHasFocus());
}

TEST(MenuControllerBase, MovesTheFocusAndClicksOnlyWhileItTakesInput) {
    TestApplication app;
    const auto menu = addControl(app.root(), -1);
    addControl(*menu, 0);
    const auto button = addControl(*menu, 1);
    // This empty listener makes the button clickable by key; `counter` sits on the menu and hears
    // the click as it bubbles up.
    const auto ownListener = button->subscribe(MouseEvent::CLICK, [](MouseEvent&) {});
    int clicks = 0;
    const auto counter = menu->subscribe(MouseEvent::CLICK, [&](MouseEvent&) { ++clicks; });
    MenuControllerBase controller("menu", menu);
    controller.initialize();

    app.pressKey(Key::DOWN);
    app.pressKey(Key::ENTER);
    EXPECT_EQ(clicks, 0) << "the first control has no click listener of its own";
    // Up from the first control wraps round to the button.
    app.pressKey(Key::UP);
    app.pressKey(Key::SPACE);
    EXPECT_EQ(clicks, 1);

    controller.setInputEnabled(false);
    EXPECT_FALSE(menu->mouseEnabled() || menu->mouseChildren());
    // Of the three presses of Enter from here on, just the middle one meets an enabled,
    // initialised controller, which takes the count from 1 to 2.
    app.pressKey(Key::ENTER);
    controller.setInputEnabled(true);
    app.pressKey(Key::ENTER);
    controller.deinitialize();
    app.pressKey(Key::ENTER);
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace kiv
