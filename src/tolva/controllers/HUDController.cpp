/*
 * Keeps the heads-up display in step with the live level and the mouse. `initialize` either takes
 * the level that is already there or waits for `LevelEvent::LOADED`; both ways lead through
 * `onLevelLoaded` to the virtual `initLevel`, where the level's listeners are added. Pause and
 * resume events of the level model switch pointer hiding off and on, and mouse moves keep
 * restarting its timer. `deinitialize` takes all of this back before the base class does its part.
 */
#include "tolva/controllers/HUDController.h"

#include "kiv/game/events/LevelEvent.h"
#include "kiv/game/input/InputEvent.h"
#include "kiv/game/input/MenuActions.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/models/events/PauseEvent.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"
#include "platform/system/Application.h"
#include "tolva/controllers/MenuCommands.h"
#include "tolva/game/events/CheckPointEvent.h"
#include "tolva/models/IGameModel.h"
#include "tolva/views/HUDViewBase.h"

#include <utility>

namespace tolva {

HUDController::HUDController(std::string id, std::shared_ptr<DisplayObject> view)
    : MenuControllerBase(std::move(id), std::move(view)), _view(as<HUDViewBase>(this->view())),
      _levelModel(kiv::ModelManager::getModel<kiv::ILevelModel>()) {}

void HUDController::configure(const Value& configuration) {
    MenuControllerBase::configure(configuration);
    _instructionsDuration = configuration.get<double>("instructionsDuration");
    _mouseHideDelay = configuration.get<double>("mouseHideDelay");
}

void HUDController::initialize(const Value& state) {
    MenuControllerBase::initialize(state);

    // Needs a current game, since the result is used without a check.
    _view->floodInstructions().setVisible(
        kiv::ModelManager::getModel<IGameModel>()->currentGame()->isFlood());
    if (state.get("newGame", false)) {
        // The configured seconds become milliseconds: an `instructionsDuration` of 5 gives 5000.
        _instructionsTimer.emplace(_instructionsDuration * 1000, 1);
        _instructionsTimer->addEventListener(Timer::TIMER_COMPLETE, this,
                                             &HUDController::onInstructionsTimeUp);
        _instructionsTimer->start();
    } else {
        // This is also the way after a pause, because `PauseController::resume` adds the view
        // without a state.
        _view->hideInstructions(false);
    }

    _levelModel->addEventListener(kiv::PauseEvent::PAUSED, this, &HUDController::stopHidingPointer);
    _levelModel->addEventListener(kiv::PauseEvent::RESUMED, this, &HUDController::startHidingPointer);
    if (_levelModel->currentLevel())
        onLevelLoaded();
    else
        _levelModel->addEventListener(kiv::LevelEvent::LOADED, this, &HUDController::onLevelLoaded);

    // The timer must exist before `startHidingPointer`, whose call to `onMouseMove` returns at
    // once without one.
    _mouseTimer.emplace(_mouseHideDelay * 1000, 1);
    _mouseTimer->addEventListener(Timer::TIMER_COMPLETE, this, &HUDController::onMouseRested);
    startHidingPointer();
}

void HUDController::deinitialize() {
    // Comes first, while the timer can still be stopped, and shows the pointer again so that it
    // does not stay hidden for the next screen.
    stopHidingPointer();
    _mouseTimer.reset();
    // The level may be gone already, and then there is nothing to detach from. Otherwise the local
    // pointer keeps it alive through the virtual call.
    if (const auto level = std::exchange(_level, {}).lock())
        deinitLevel(*level);
    // Also drops the wait for `LOADED` if no level ever came.
    _levelModel->removeEventListeners(this);
    _instructionsTimer.reset();
    MenuControllerBase::deinitialize();
}

void HUDController::pause() {
    kiv::ViewManager::addView("pause");
    kiv::ViewManager::removeView(view());
}

void HUDController::onInputAction(kiv::InputEvent& event) {
    const bool asksForPause =
        event.action == kiv::MenuActions::PAUSE || event.action == kiv::MenuActions::DEACTIVATE;
    // A pause request that is refused stays unhandled and falls through to `runCustomMenuAction`,
    // which ignores it.
    if (asksForPause && !event.handled && canPause()) {
        event.setHandled();
        pause();
    } else {
        runCustomMenuAction(event.action);
    }
}

bool HUDController::canPause() const {
    // A level that is still to be loaded would start running under the pause screen.
    if (_level.expired() || _levelModel->paused())
        return false;
    // A level without a status behavior can be paused at any time; one that has it only while
    // `Active`, so not once it is won or lost.
    const auto statusBehavior = _levelStatusBehavior.lock();
    return !statusBehavior || statusBehavior->status() == LevelStatus::Active;
}

void HUDController::onLevelLoaded() {
    // Only one level is taken; a later `LOADED` no longer arrives here.
    _levelModel->removeEventListener(kiv::LevelEvent::LOADED, this, &HUDController::onLevelLoaded);
    _level = _levelModel->currentLevel();
    initLevel(*_levelModel->currentLevel());
}

void HUDController::initLevel(kiv::Level& level) {
    _levelStatusBehavior = level.getBehaviorByType<ILevelStatusBehavior>();
    level.addEventListener(LevelStatusEvent::CHANGED, this, &HUDController::onLevelStatusChanged);
    level.addEventListener(CheckPointEvent::CROSSED, this, &HUDController::onCheckPointCrossed);
}

void HUDController::deinitLevel(kiv::Level& level) {
    _levelStatusBehavior.reset();
    level.removeEventListeners(this);
}

void HUDController::onLevelStatusChanged(const LevelStatusEvent& event) {
    if (event.status == LevelStatus::Won)
        _view->showSaving();
}

void HUDController::onCheckPointCrossed() {
    _view->showSaving();
}

void HUDController::onInstructionsTimeUp() {
    _view->hideInstructions(true);
}

void HUDController::startHidingPointer() {
    Application::current().stage().addEventListener(MouseEvent::MOUSE_MOVE, this,
                                                    &HUDController::onMouseMove);
    // Starts the countdown without waiting for a move, so a pointer that never moves is hidden
    // too.
    onMouseMove();
}

void HUDController::stopHidingPointer() {
    Application::current().stage().removeEventListener(MouseEvent::MOUSE_MOVE, this,
                                                       &HUDController::onMouseMove);
    Application::current().window().setPointerVisible(true);
    // The pause event and `deinitialize` both lead here, and the timer is missing until
    // `initialize` has made it.
    if (_mouseTimer)
        _mouseTimer->stop();
}

void HUDController::onMouseMove() {
    if (!_mouseTimer)
        return;
    Application::current().window().setPointerVisible(true);
    // Each move starts the full delay again: with a delay of 2 seconds and a last move at 1.5, the
    // pointer goes at 3.5.
    _mouseTimer->reset();
    _mouseTimer->start();
}

void HUDController::onMouseRested() {
    Application::current().window().setPointerVisible(false);
}

} // namespace tolva
