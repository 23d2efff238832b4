/*
 * Turns presses on the on-screen buttons into flags, and the flags into movement of the player at
 * each level update. `initialize` attaches listeners for fingers or for the pointer, never both,
 * and these only set flags. `onLevelUpdating` reads the flags and drives the movement behavior
 * that `initLevel` found. `configure` has to run before `initLevel`, which looks the player up by
 * the configured ID.
 */
#include "tolva/touchscreen/controllers/HUDController.h"

#include "kiv/game/events/TimeEvent.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/objects/GameObject.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"
#include "platform/input/TouchEvent.h"
#include "platform/system/Window.h"
#include "tolva/game/events/LevelEndEvent.h"
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"
#include "tolva/touchscreen/views/HUDView.h"

#include <utility>

namespace tolva::touchscreen {

HUDController::HUDController(std::string id, std::shared_ptr<DisplayObject> view)
    : tolva::HUDController(std::move(id), std::move(view)), _hudView(as<HUDView>(this->view())) {}

void HUDController::configure(const Value& configuration) {
    tolva::HUDController::configure(configuration);
    _playerObjectID = configuration.get<std::string>("playerObjectID");
}

void HUDController::initialize(const Value& state) {
    tolva::HUDController::initialize(state);
    // The view must be on the stage by now, since its window decides which set of listeners is
    // attached.
    if (_hudView->stage()->window().supportsTouch())
        connectFingers();
    else
        connectPointer();
}

void HUDController::deinitialize() {
    _playerMovementBehavior.reset();
    for (const auto& button : _hudView->buttons())
        button->removeEventListeners(this);
    // The view may already be off the stage, where there is no stage to take listeners from.
    if (Stage* stage = _hudView->stage()) {
        _hudView->root()->removeEventListeners(this);
        stage->removeEventListeners(this);
    }
    tolva::HUDController::deinitialize();
}

void HUDController::connectFingers() {
    // In this mode each finger sends its own events, so one can hold a move button while another
    // jumps.
    _hudView->stage()->setTouchInputMode(TouchInputMode::TouchPoint);
    for (const auto& button : _hudView->moveButtons()) {
        button->addEventListener(TouchEvent::TOUCH_BEGIN, this, &HUDController::holdMoveButton);
        // Sliding on or off counts like pressing or lifting: a finger that slides from left to
        // right clears the left flag and sets the right one without leaving the screen.
        button->addEventListener(TouchEvent::TOUCH_ROLL_OVER, this, &HUDController::holdMoveButton);
        button->addEventListener(TouchEvent::TOUCH_END, this, &HUDController::releaseMoveButton);
        button->addEventListener(TouchEvent::TOUCH_ROLL_OUT, this, &HUDController::releaseMoveButton);
    }
    _hudView->jumpButton()->addEventListener(TouchEvent::TOUCH_BEGIN, this, &HUDController::onJumpPressed);
    // Pausing waits for a whole tap, while a jump counts from the first contact.
    _hudView->pauseButton()->addEventListener(TouchEvent::TOUCH_TAP, this, &HUDController::pause);
}

void HUDController::connectPointer() {
    // A press counts only on something of the game's, but a release counts anywhere.
    _hudView->root()->addEventListener(MouseEvent::MOUSE_DOWN, this, &HUDController::onPointerDown);
    _hudView->stage()->addEventListener(MouseEvent::MOUSE_UP, this, &HUDController::onPointerUp);
    for (const auto& button : _hudView->moveButtons()) {
        button->addEventListener(MouseEvent::MOUSE_DOWN, this, &HUDController::holdMoveButton);
        // Rolling over holds the button only if the pointer is already pressed, so mere hovering
        // does not move her.
        button->addEventListener(MouseEvent::ROLL_OVER, this, &HUDController::onPointerRollOver);
        button->addEventListener(MouseEvent::ROLL_OUT, this, &HUDController::releaseMoveButton);
    }
    _hudView->jumpButton()->addEventListener(MouseEvent::MOUSE_DOWN, this, &HUDController::onJumpPressed);
    _hudView->pauseButton()->addEventListener(MouseEvent::CLICK, this, &HUDController::pause);
}

// The current target is the button that the listener was added to, even if the event began on a
// child of it. Anything but the left button counts as the right one, so use this only for
// listeners on the move buttons.
bool& HUDController::moveFlagOf(const Event& event) {
    return event.currentTarget() == _hudView->moveLeftButton().get() ? _moveLeftButtonDown
                                                                     : _moveRightButtonDown;
}

// The release is heard from the stage and names no move button, so both flags are cleared.
void HUDController::onPointerUp() {
    _pointerDown = _moveLeftButtonDown = _moveRightButtonDown = false;
}

void HUDController::initLevel(kiv::Level& level) {
    tolva::HUDController::initLevel(level);
    level.addEventListener(kiv::TimeEvent::UPDATING, this, &HUDController::onLevelUpdating);
    level.addEventListener(LevelEndEvent::LEVEL_ENDING_COMPLETE, this, &HUDController::onLevelEndingComplete);

    const auto player = level.sceneGraph()->getObject(_playerObjectID);
    if (!player)
        throw Error("Player object not found: " + _playerObjectID);
    // Held weakly, so that this controller does not keep the behavior alive; once it is gone,
    // updates do nothing.
    _playerMovementBehavior = player->getBehaviorByType<PlayerMovementBehavior>();
}

void HUDController::onLevelStatusChanged(const LevelStatusEvent& event) {
    tolva::HUDController::onLevelStatusChanged(event);
    if (event.status != LevelStatus::Won)
        return;
    _hudView->hideButtons();
    // A button that takes no input would never report its release.
    _moveLeftButtonDown = _moveRightButtonDown = _jumpButtonClicked = false;
}

void HUDController::onLevelUpdating() {
    const auto movement = _playerMovementBehavior.lock();
    if (!movement)
        return;
    // Reading and clearing in one step makes a tap cause one jump; two taps between the same two
    // updates also make one.
    if (std::exchange(_jumpButtonClicked, false))
        movement->jump();
    // With both buttons up or both down the flags are equal and no acceleration is set. Left alone
    // gives -1, right alone gives 1.
    if (_moveLeftButtonDown != _moveRightButtonDown)
        movement->setMovementAcceleration(_moveLeftButtonDown ? -1 : 1);
}

void HUDController::onLevelEndingComplete() {
    _hudView->showMoveButtons();
}

} // namespace tolva::touchscreen
