/*
 * Turns key events from the shared input manager into action events. A key press raises a count
 * for each action held by that key, and a release lowers it, so an action shared by several keys
 * ends with the last of them. The counts also answer whether an action is active, which is why an
 * entry is erased on reaching zero. Within one table and one key event, the handled flag passes
 * from each action to the next.
 */
#include "kiv/game/input/KeyboardInputModel.h"

#include "kiv/input/InputManager.h"
#include "platform/input/Key.h"
#include "platform/input/KeyboardEvent.h"

#include <algorithm>
#include <span>
#include <utility>

namespace kiv {
namespace {

// Control itself is exempt, so actions bound to it still work.
bool isShortcut(const KeyboardEvent& event) {
    return event.keyCode != Key::CONTROL && InputManager::keyIsDown(Key::CONTROL);
}

// The span refers to the table's own vector, so the table must not change while it is in use; an
// unbound key gives an empty span.
std::span<const int> actionsOf(const KeyboardInputModel::KeyActions& keyActions, int keyCode) {
    const auto found = keyActions.find(keyCode);
    return found == keyActions.end() ? std::span<const int>() : found->second;
}

} // namespace

KeyboardInputModel::KeyActions KeyboardInputModel::deserializeKeyActions(const Value& list) {
    KeyActions keyActions;
    if (list.isNull())
        return keyActions;

    for (const Value& entry : list.array()) {
        const int action = entry.get<int>("action");
        for (const int keyCode : entry.get<std::vector<int>>("keys", {})) {
            auto& actions = keyActions[keyCode];
            // A key listed twice for one action is stored once, so a single press counts once.
            if (std::ranges::find(actions, action) == actions.end())
                actions.push_back(action);
        }
    }
    return keyActions;
}

void KeyboardInputModel::configure(const Value& configuration) {
    _keyUpActions = deserializeKeyActions(configuration["keyUpActions"]);
    _keyDownActions = deserializeKeyActions(configuration["keyDownActions"]);
}

void KeyboardInputModel::startMonitoring(DisplayObject&) {
    _active = true;
    _actionActivationCounts.clear();
    InputManager::events().addEventListener(KeyboardEvent::KEY_DOWN, this, &KeyboardInputModel::onKeyDown);
    InputManager::events().addEventListener(KeyboardEvent::KEY_UP, this, &KeyboardInputModel::onKeyUp);

    // Counting keys that are already down lets their later release end the action as usual.
    for (const auto& [keyCode, actions] : _keyDownActions) {
        if (!InputManager::keyIsDown(keyCode))
            continue;
        for (const int action : actions)
            ++_actionActivationCounts[action];
    }
}

void KeyboardInputModel::stopMonitoring() {
    // The flag drops first, so a repeated or nested call returns here, and listeners told of an
    // ending already see the action as inactive.
    if (!std::exchange(_active, false))
        return;
    clearActiveActions();
    _actionActivationCounts.clear();
    InputManager::events().removeEventListeners(this);
}

bool KeyboardInputModel::actionIsActive(int action) const {
    return _active && _actionActivationCounts.contains(action);
}

void KeyboardInputModel::clearActiveActions() {
    // Walks a copy, because a listener may stop monitoring and so empty the real map.
    for (const auto& [action, count] : std::map(_actionActivationCounts))
        send(InputEvent::ACTION_ENDED, action);
}

bool KeyboardInputModel::send(EventType<InputEvent> type, int action, bool handled) {
    InputEvent event(type, action);
    event.handled = handled;
    dispatchEvent(event);
    return handled || event.handled;
}

void KeyboardInputModel::onKeyDown(const KeyboardEvent& event) {
    if (isShortcut(event))
        return;

    bool handled = false;
    for (const int action : actionsOf(_keyDownActions, event.keyCode)) {
        ++_actionActivationCounts[action];
        handled = send(InputEvent::ACTION, action, handled);
    }
}

void KeyboardInputModel::onKeyUp(const KeyboardEvent& event) {
    if (isShortcut(event))
        return;

    bool handled = false;
    for (const int action : actionsOf(_keyDownActions, event.keyCode)) {
        const auto count = _actionActivationCounts.find(action);
        // With two keys on one action the count is 2; the first release leaves 1 and sends
        // nothing, the second reaches 0. A press that was ignored under Control may have left no
        // entry to find.
        if (count != _actionActivationCounts.end() && --count->second == 0) {
            _actionActivationCounts.erase(count);
            handled = send(InputEvent::ACTION_ENDED, action, handled);
        }
    }

    // Release actions start afresh, so a handled ending does not mark them as handled.
    handled = false;
    for (const int action : actionsOf(_keyUpActions, event.keyCode))
        handled = send(InputEvent::ACTION, action, handled);
}

} // namespace kiv
