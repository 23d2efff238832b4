/*
 * Adds two optional actions to the keyboard model, sent when the application is activated or
 * deactivated. They bypass the activation counts, so they never become active by themselves and
 * have no ending event.
 */
#include "kiv/game/input/MenuInputModel.h"

#include "platform/system/Application.h"

namespace kiv {

void MenuInputModel::configure(const Value& configuration) {
    KeyboardInputModel::configure(configuration);
    _activateAction = configuration.get("activateAction", 0);
    _deactivateAction = configuration.get("deactivateAction", 0);
}

void MenuInputModel::startMonitoring(DisplayObject& target) {
    KeyboardInputModel::startMonitoring(target);
    Application::current().addEventListener(Event::ACTIVATE, this, &MenuInputModel::onActivate);
    Application::current().addEventListener(Event::DEACTIVATE, this, &MenuInputModel::onDeactivate);
}

void MenuInputModel::stopMonitoring() {
    KeyboardInputModel::stopMonitoring();
    // Runs even if the base call returned early, and removes both application listeners at once.
    Application::current().removeEventListeners(this);
}

void MenuInputModel::onActivate() {
    // The default of 0 means that no action is configured.
    if (_activateAction > 0)
        send(InputEvent::ACTION, _activateAction);
}

void MenuInputModel::onDeactivate() {
    if (_deactivateAction > 0)
        send(InputEvent::ACTION, _deactivateAction);
}

} // namespace kiv
