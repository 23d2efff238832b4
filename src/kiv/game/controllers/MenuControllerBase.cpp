/*
 * Turns input actions into menu behaviour: two of them move the focus and one clicks the focused
 * control. `initialize` fetches the input model and starts listening to it, and both
 * `deinitialize` and `dispose` release it before the base class does its part. Switching input off
 * stops the listening and also shuts the mouse out of the view, so both kinds of input stop
 * together.
 */
#include "kiv/game/controllers/MenuControllerBase.h"

#include "kiv/game/input/MenuActions.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/ui/FocusManager.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"

namespace kiv {

void MenuControllerBase::setInputEnabled(bool enabled) {
    _inputEnabled = enabled;
    if (const auto interactive = as<InteractiveObject>(view()))
        interactive->setMouseEnabled(enabled);
    if (const auto container = as<DisplayObjectContainer>(view()))
        container->setMouseChildren(enabled);
    listenForActions(enabled);
}

void MenuControllerBase::initialize(const Value& state) {
    Controller::initialize(state);

    _inputModel = ModelManager::getModel<IInputModel>();
    if (!_inputModel)
        throw Error("Input model not found");
    _inputEnabled = true;
    listenForActions(true);
}

void MenuControllerBase::deinitialize() {
    releaseInputModel();
    Controller::deinitialize();
}

void MenuControllerBase::dispose() {
    releaseInputModel();
    Controller::dispose();
}

void MenuControllerBase::onInputAction(InputEvent& event) {
    switch (event.action) {
    case MenuActions::SELECT_NEXT:
        return FocusManager::moveFocus(1);
    case MenuActions::SELECT_PREVIOUS:
        return FocusManager::moveFocus(-1);
    case MenuActions::EXECUTE:
        return clickFocusedControl();
    default:
        return;
    }
}

void MenuControllerBase::listenForActions(bool listening) {
    // There is no model before `initialize` or after a release, so switching input then, or
    // releasing twice, does nothing here.
    if (!_inputModel)
        return;
    if (listening)
        _inputModel->addEventListener(InputEvent::ACTION, this, &MenuControllerBase::onInputAction);
    else
        _inputModel->removeEventListener(InputEvent::ACTION, this, &MenuControllerBase::onInputAction);
}

void MenuControllerBase::releaseInputModel() {
    // Must run before the pointer is cleared, or the listener would stay registered with the
    // model.
    listenForActions(false);
    _inputModel = nullptr;
}

void MenuControllerBase::clickFocusedControl() const {
    // The focus belongs to the stage, so a view that is not on one has nothing to click.
    if (!view() || !view()->stage())
        return;
    auto* focus = view()->stage()->focus();
    // A focused object without a click listener of its own gets no event.
    if (focus && focus->hasEventListener(MouseEvent::CLICK))
        focus->dispatchEvent(MouseEvent(MouseEvent::CLICK));
}

} // namespace kiv
