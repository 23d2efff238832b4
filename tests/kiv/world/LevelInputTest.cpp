/*
 * Checks how keys and the pointer become numbered actions, and how control schemes are chosen by
 * the settings. A level with an input behavior writes its action and monitoring events into the
 * journal, in the order they arrive. A change in the settings is dispatched at once, so the
 * behavior has switched, or failed, by the time the setter returns. Tests drop the journal's
 * earlier lines before the part they are about.
 */
#include "kiv/events/ValueEvent.h"
#include "kiv/game/input/ControlSchemeModel.h"
#include "kiv/game/input/IInputSettings.h"
#include "kiv/game/input/InputEvent.h"
#include "kiv/game/input/InputMonitorEvent.h"
#include "kiv/game/levels/behaviors/input/LevelInputBehavior.h"
#include "kiv/game/views/PlayViewBase.h"
#include "kiv/settings/SettingsManager.h"
#include "kiv/world/Probes.h"
#include "platform/core/ClassDefinition.h"
#include "platform/display/Graphics.h"
#include "support/Errors.h"

#include <gmock/gmock.h>

namespace kiv::probes {
namespace {

// Settings kept in memory. Each setter announces its property by name, which is how the input
// behavior learns of a change.
class InputSettings final : public IInputSettings {
public:
    static void describe(Description<InputSettings>& description) {
        // Described as a property so that the table of defaults can set it by name.
        description.property(PROPERTY_CONTROL_SCHEME, &InputSettings::controlScheme,
                             &InputSettings::setControlScheme);
    }

    int controlScheme() const override { return _id; }
    void setControlScheme(int id) override {
        // Stored before the event goes out, because listeners read the new value while it is
        // dispatched.
        _id = id;
        dispatchEvent(ValueEvent(ValueEvent::VALUE_CHANGED, PROPERTY_CONTROL_SCHEME));
    }
    std::shared_ptr<InputControlScheme> customControlScheme() const override { return _custom; }
    void setCustomControlScheme(std::shared_ptr<InputControlScheme> scheme) override {
        _custom = std::move(scheme);
        dispatchEvent(ValueEvent(ValueEvent::VALUE_CHANGED, PROPERTY_CUSTOM_CONTROL_SCHEME));
    }

private:
    // 0 stands for the user's own scheme, which a model may forbid. Other numbers are looked up
    // among the schemes.
    int _id = 0;
    // Empty until one is set. The default scheme is copied in that case.
    std::shared_ptr<InputControlScheme> _custom;
};

/// Scheme 1, the default, binds Space, and scheme 2 the pointer.
Value twoSchemes(bool allowCustom) {
    // A table with one entry, which binds Space to the given action.
    const auto space = [](int action) {
        return ValueArray{ValueMap{{"key", Key::SPACE}, {"action", action}}};
    };
    const ValueArray schemes{
        ValueMap{{"id", 1}, {"keyDownActions", space(4)}, {"keyUpActions", space(5)}},
        ValueMap{{"id", 2}, {"mouseDownAction", 6}, {"mouseUpAction", 7}, {"mouseMoveAction", 8}}};
    const ValueMap model{{"type", typeOf<ControlSchemeModel>()},
                         {"controlSchemes", schemes},
                         {"allowCustomControlSchemes", allowCustom}};
    // The defaults select scheme 1 before a test changes anything.
    const ValueMap settings{{"type", typeOf<InputSettings>()}, {"defaults", ValueMap{{"controlScheme", 1}}}};
    return ValueMap{{"models", ValueArray{model}}, {"settings", ValueMap{{"types", ValueArray{settings}}}}};
}

/// A level that writes its input events into the journal.
class InputLevel : public TestLevel {
public:
    // The base class loads the level first, so the behavior exists when the members look it up.
    // Without a configuration, the built-in bindings apply.
    explicit InputLevel(const Value& configuration = {})
        : TestLevel({.level = {.behaviors = {{"input", typeOf<LevelInputBehavior>()}}},
                     .configuration = configuration}),
          input(level().getBehaviorByType<LevelInputBehavior>()),
          settings(SettingsManager::getSettings<InputSettings>()) {
        // A position is written only if the event has one: a key gives "action 4", the pointer
        // "action 6 at 10,20".
        const auto write = [](InputEvent& event) {
            const auto& at = event.position;
            journal.push_back(std::string(event.type()) + " " + std::to_string(event.action) +
                              (at ? " at " + numberText(at->x) + "," + numberText(at->y) : ""));
        };
        _listeners = {
            level().subscribe(InputEvent::ACTION, write), level().subscribe(InputEvent::ACTION_ENDED, write),
            record(level(), InputMonitorEvent::STARTED), record(level(), InputMonitorEvent::STOPPED)};
        // Each test begins with an empty journal.
        takeJournal();
    }

    const std::shared_ptr<LevelInputBehavior> input;
    const std::shared_ptr<InputSettings> settings;

private:
    // The subscriptions last as long as the level under test.
    std::vector<Subscription> _listeners;
};

// Two keys share action 1. Each press is announced, but the end comes once, with the release of
// the second key.
TEST(LevelInput, KeepsAnActionActiveUntilItsLastKeyIsReleased) {
    InputLevel game;
    game.keyDown(Key::A);
    game.keyDown(Key::LEFT);
    game.keyUp(Key::A);
    EXPECT_TRUE(game.input->actionIsActive(1));
    game.keyUp(Key::LEFT);
    EXPECT_FALSE(game.input->actionIsActive(1));
    EXPECT_EQ(takeJournal(), (Lines{"action 1", "action 1", "actionEnded 1"}));
    EXPECT_TRUE(game.input->actionExists(3));
    EXPECT_FALSE(game.input->actionExists(4) || game.input->actionExists(0));
}

TEST(LevelInput, EndsActionsWithMonitoringAndPicksHeldKeysUpAgain) {
    InputLevel game;
    game.keyDown(Key::W);
    game.input->stopMonitoring();
    // Pressed while nobody listens, so it leaves no line in the journal.
    game.keyDown(Key::D);
    EXPECT_FALSE(game.input->actionIsActive(3));
    EXPECT_EQ(takeJournal(), (Lines{"action 3", "actionEnded 3", "stoppedMonitoring"}));

    game.input->startMonitoring(game.playView());
    // Keys that are held when monitoring starts count as active at once, but no action event is
    // sent for them. W was held all along as well, which is why action 3 ends on unloading.
    EXPECT_TRUE(game.input->actionIsActive(2));
    game.keyUp(Key::D);
    game.unload();
    EXPECT_EQ(takeJournal(),
              (Lines{"startedMonitoring", "actionEnded 2", "actionEnded 3", "stoppedMonitoring"}));
}

TEST(LevelInput, FollowsThePointerFromAPressOnTheSceneToAReleaseAnywhere) {
    InputLevel game(twoSchemes(false));
    game.settings->setControlScheme(2);
    // The view needs something painted for the pointer to hit. Points beyond these 100 units lie
    // outside it.
    game.playView().graphics().beginFill(0);
    game.playView().graphics().drawRect(0, 0, 100, 100);
    takeJournal();

    game.movePointer({10, 20});
    // An action that is not active has no position.
    EXPECT_EQ(game.input->getActionPosition(6), std::nullopt);
    game.pointerDown({10, 20});
    game.movePointer({300, 400});
    EXPECT_TRUE(game.input->actionIsActive(6));
    // Outside the painted area the move action is silent, but a pressed action still follows the
    // pointer.
    EXPECT_EQ(game.input->getActionPosition(6), (Point{300, 400}));
    game.pointerUp({300, 400});
    // This click starts and ends outside the scene, so it adds no lines.
    game.click({300, 400});
    EXPECT_EQ(takeJournal(), (Lines{"action 8 at 10,20", "action 6 at 10,20", "actionEnded 6 at 300,400",
                                    "action 7 at 300,400"}));

    game.pointerDown({10, 20});
    ASSERT_TRUE(game.input->actionIsActive(6));
    // A pointer that leaves the stage ends the action just as a release would.
    game.stage().input().pointerLeave();
    EXPECT_FALSE(game.input->actionIsActive(6));
}

TEST(LevelInput, ChangesSchemeWithTheSettings) {
    InputLevel game(twoSchemes(true));
    // Changing the scheme stops monitoring and starts it again. A release first ends the action of
    // the key and then sends the one bound to the release.
    game.settings->setControlScheme(0);
    game.pressKey(Key::SPACE);
    EXPECT_EQ(takeJournal(),
              (Lines{"stoppedMonitoring", "startedMonitoring", "action 4", "actionEnded 4", "action 5"}))
        << "the user's scheme starts as a copy of the default";

    const auto custom = std::make_shared<InputControlScheme>();
    custom->keyDownActions[Key::SPACE] = 9;
    // The user's scheme is already selected, so the new one takes effect without another change of
    // number.
    game.settings->setCustomControlScheme(custom);
    game.keyDown(Key::SPACE);
    EXPECT_TRUE(game.input->actionIsActive(9));
}

// Monitoring ends before the new scheme is looked up. A failed lookup therefore leaves it stopped,
// and the error reaches whoever changed the setting.
TEST(LevelInput, StopsWhenTheSettingsNameASchemeThatCannotBeUsed) {
    InputLevel game(twoSchemes(false));
    EXPECT_EQ(errorOf([&] { game.settings->setControlScheme(3); }), "Control scheme not found");
    EXPECT_EQ(errorOf([&] { game.settings->setControlScheme(0); }), "Default control scheme not allowed");
    EXPECT_FALSE(game.input->isMonitoring());
}

} // namespace
} // namespace kiv::probes
