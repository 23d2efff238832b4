/*
 * Feeds key and pointer events to a test application and checks the actions that the input model
 * makes of them, as well as the state that `InputManager` keeps. `InputTest` sets up one model
 * through the application's configuration and records its events as short strings, which `heard`
 * hands over and clears. The `ControlSchemes` tests need no application: they read schemes from
 * values, look up actions by key and write a copy back.
 */
#include "kiv/game/input/ControlSchemeModel.h"
#include "kiv/game/input/MenuInputModel.h"
#include "kiv/input/InputManager.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/serialization/ObjectSerializationUtility.h"
#include "kiv/support/TestApplication.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "support/Errors.h"

#include <gmock/gmock.h>

namespace kiv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

Value binding(int action, const std::vector<int>& keys) {
    return ValueMap{{"action", action}, {"keys", keys}};
}

// Members are built from top to bottom: `app` creates the model, `model` fetches it, and `_heard`
// exists before the two subscriptions that write to it.
class InputTest : public testing::Test {
protected:
    static Value modelEntry() {
        // The overlaps are deliberate test data: A is listed twice for action 1, and D starts two
        // actions when pressed and two more when released.
        return ValueMap{
            {"type", typeOf<MenuInputModel>()},
            {"keyDownActions",
             ValueArray{binding(1, {Key::A, Key::LEFT, Key::A}), binding(2, {Key::D}), binding(3, {Key::D})}},
            {"keyUpActions", ValueArray{binding(4, {Key::D}), binding(5, {Key::D})}},
            {"deactivateAction", 9},
        };
    }

    /// Notes "+1" for an action and "-1" for its end, with "!" when it arrived handled.
    Subscription note(EventType<InputEvent> type, const std::string& sign) {
        // The mark is written before the event is set handled, so the action that handles it shows
        // no "!" itself, while later ones do. `sign` is copied because the callback outlives the
        // call.
        return model->subscribe(type, [this, sign](InputEvent& event) {
            _heard.push_back(sign + std::to_string(event.action) + (event.handled ? "!" : ""));
            if (event.action == actionToHandle)
                event.setHandled();
        });
    }

    // Empties the record, so each expectation sees what happened since the one before.
    std::vector<std::string> heard() { return std::exchange(_heard, {}); }

    TestApplication app{ValueMap{{"models", ValueArray{modelEntry()}}}};
    std::shared_ptr<IInputModel> model = ModelManager::getModel<IInputModel>();
    int actionToHandle = 0;

private:
    std::vector<std::string> _heard;
    Subscription _began = note(InputEvent::ACTION, "+");
    Subscription _ended = note(InputEvent::ACTION_ENDED, "-");
};

TEST_F(InputTest, AnActionLastsUntilItsLastKeyIsReleasedHoweverTheKeysRepeat) {
    app.keyDown(Key::A);
    app.keyDown(Key::A);
    app.keyDown(Key::LEFT);
    app.keyUp(Key::A);
    // Three key-downs give two beginnings, and releasing A ends nothing because LEFT still holds
    // action 1.
    EXPECT_THAT(heard(), ElementsAre("+1", "+1"));
    EXPECT_TRUE(model->actionIsActive(1));

    app.keyUp(Key::LEFT);
    // A second release of the same key finds no active action and adds nothing.
    app.keyUp(Key::LEFT);
    EXPECT_THAT(heard(), ElementsAre("-1"));
    EXPECT_FALSE(model->actionIsActive(1));
}

TEST_F(InputTest, HandlingAnActionMarksTheRestOfItsOwnListOnly) {
    actionToHandle = 2;
    app.pressKey(Key::D);
    // Beginnings, endings and key-up actions are separate lists: handling 2 marks 3 in the first
    // two, but 4 and 5 start unmarked. Endings come before key-up actions, and those have no
    // ending of their own.
    EXPECT_THAT(heard(), ElementsAre("+2", "+3!", "-2", "-3!", "+4", "+5"));
    actionToHandle = 4;
    app.pressKey(Key::D);
    EXPECT_THAT(heard(), ElementsAre("+2", "+3", "-2", "-3", "+4", "+5!"));
}

TEST_F(InputTest, ControlHidesOtherKeysButDeactivationStillReleasesThem) {
    app.keyDown(Key::A);
    app.keyDown(Key::CONTROL);
    // With Control held, D causes neither its key-down nor its key-up actions.
    app.pressKey(Key::D);
    EXPECT_THAT(heard(), ElementsAre("+1"));

    app.setActive(false);
    app.setActive(true);
    // Losing the application's focus releases A, which ends action 1, and fires the configured
    // action 9. The order of the two is left open.
    EXPECT_THAT(heard(), testing::UnorderedElementsAre("-1", "+9"));
    EXPECT_FALSE(InputManager::keyIsDown(Key::A));
}

TEST_F(InputTest, StoppingEndsHeldActionsAndStartingPicksHeldKeysUpSilently) {
    app.keyDown(Key::A);
    model->stopMonitoring();
    // After stopping, a key press is not turned into actions; the "-1" came from stopping itself.
    app.pressKey(Key::D);
    EXPECT_THAT(heard(), ElementsAre("+1", "-1"));
    EXPECT_FALSE(model->actionIsActive(1));

    model->startMonitoring(app.root());
    // A is still down, so its action becomes active again, but no "+1" is sent. The later release
    // does send "-1".
    EXPECT_TRUE(model->actionIsActive(1));
    app.keyUp(Key::A);
    EXPECT_THAT(heard(), ElementsAre("-1"));
}

TEST_F(InputTest, AReleaseThatAControlSwallowsStillClearsTheKey) {
    const auto control = std::make_shared<Sprite>();
    const auto subscription =
        control->subscribe(KeyboardEvent::KEY_UP, [](KeyboardEvent& event) { event.stopPropagation(); });
    app.root().addChild(control);
    // The focus makes the control the target of key events, so its listener can stop the release
    // on the way up. The model then misses the ending, which is why just "+1" is heard, but the
    // manager must clear the key all the same.
    app.stage().setFocus(control);

    app.pressKey(Key::A);
    EXPECT_FALSE(InputManager::keyIsDown(Key::A));
    EXPECT_THAT(heard(), ElementsAre("+1"));
}

TEST_F(InputTest, TheManagerTracksThePointerAndTheKeysThatFitItsTable) {
    // 126 is the last code that is tracked; greater ones must be ignored without harm and read as
    // not down.
    for (const int key : {126, 127, 300}) {
        app.keyDown(key);
        EXPECT_EQ(InputManager::keyIsDown(key), key == 126);
    }

    std::vector<double> presses;
    const auto subscription = InputManager::events().subscribe(
        MouseEvent::MOUSE_DOWN, [&](MouseEvent& event) { presses.push_back(event.stagePosition.x); });
    app.pointerDown({30, 40});
    EXPECT_TRUE(InputManager::mouseIsDown());
    app.pointerUp({30, 40});
    EXPECT_FALSE(InputManager::mouseIsDown());
    app.pointerDown({50, 40});
    // The pointer may leave the stage while pressed, and then no release follows, so leaving has
    // to clear the state.
    app.stage().dispatchEvent(MouseEvent(MouseEvent::MOUSE_LEAVE));
    EXPECT_FALSE(InputManager::mouseIsDown());
    EXPECT_THAT(presses, ElementsAre(30, 50));
}

TEST(ControlSchemes, AreReadFromTheTableAndSurviveStoringAndCopying) {
    const auto key = [](int code, int action) { return ValueMap{{"key", code}, {"action", action}}; };
    const Value entry =
        ValueMap{{"id", 1},
                 {"name", "default"},
                 {"mouseUpAction", 4},
                 {"mouseDownAction", 5},
                 {"mouseMoveAction", 6},
                 {"keyDownActions", ValueArray{key(Key::A, 1), key(Key::D, 2), key(Key::A, 3)}},
                 {"keyUpActions", ValueArray{key(Key::W, 7)}}};
    ControlSchemeModel model;
    // Both records have id 1. The lookup by id gives the first, and the second, which has no
    // lists, gets empty ones.
    model.configure(ValueMap{{"controlSchemes", ValueArray{entry, ValueMap{{"id", 1}}}}});
    EXPECT_FALSE(model.allowCustomControlScheme());
    EXPECT_EQ(model.getControlScheme(2), nullptr);
    EXPECT_THAT(model.getControlSchemes().at(1)->keyDownActions, IsEmpty());

    const auto scheme = model.getControlScheme(1);
    // Of two entries for the same key the later wins, 3 over 1; a key without an entry gives 0.
    EXPECT_EQ(scheme->keyDownAction(Key::A), 3);
    EXPECT_EQ(scheme->keyDownAction(Key::W), 0);
    EXPECT_EQ(scheme->keyUpAction(Key::W), 7);

    const auto copy = scheme->clone().object<InputControlScheme>();
    // Clearing the original shows that the copy has lists of its own.
    scheme->keyDownActions.clear();
    // `entry` becomes the expected output: the duplicate for A is merged into its last action, and
    // the keys are in ascending order. It can be changed although `const`, since `set` changes the
    // contents and not the handle.
    entry.set("keyDownActions", ValueArray{key(Key::A, 3), key(Key::D, 2)});
    EXPECT_EQ(ObjectSerializationUtility::serializeValue(copy), entry);
}

TEST(ControlSchemes, ANumberBeyondWhatTheGameHoldsIsNamedNeverWrapped) {
    const auto keys = [](double code, double action) {
        return ValueArray{ValueMap{{"key", code}, {"action", action}}};
    };
    // 3e9 lies beyond the largest 32-bit integer, 2147483647, and -3e9 below the smallest. Each
    // record has one such number, so the message can name just one key.
    const std::pair<const char*, Value> cases[] = {
        {"id", ValueMap{{"id", 3e9}}},
        {"mouseUpAction", ValueMap{{"mouseUpAction", 3e9}}},
        {"mouseMoveAction", ValueMap{{"mouseMoveAction", -3e9}}},
        {"action", ValueMap{{"keyDownActions", keys(65, 3e9)}}},
        {"key", ValueMap{{"keyUpActions", keys(-3e9, 1)}}},
    };
    for (const auto& [key, record] : cases) {
        const std::string error =
            errorOf([&] { ObjectSerializationUtility::deserializeAs<InputControlScheme>(record); });
        EXPECT_THAT(error, testing::HasSubstr("Key \"" + std::string(key) + "\""));
        EXPECT_THAT(error, testing::HasSubstr("beyond what the game can count")) << key;
    }
}

} // namespace
} // namespace kiv
