/*
 * Turns keyboard and pointer events into action events on the level, while counting for each
 * action how many holds it has at present. A control scheme taken from the settings maps key codes
 * and the pointer's press, release and move to action numbers, of which only those above 0 count.
 * `activate` picks the scheme that `startMonitoring` needs; the latter adds the listeners and
 * seeds the counts with what is already held, and `stopMonitoring` undoes this. Listeners may call
 * back in or have the level unloaded during any announcement, so members are brought up to date
 * before an event goes out.
 */
#include "kiv/game/levels/behaviors/input/LevelInputBehavior.h"

#include "kiv/events/ValueEvent.h"
#include "kiv/game/input/IControlSchemeModel.h"
#include "kiv/game/input/IInputSettings.h"
#include "kiv/game/input/InputEvent.h"
#include "kiv/game/input/InputMonitorEvent.h"
#include "kiv/game/levels/Level.h"
#include "kiv/input/InputManager.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/settings/SettingsManager.h"
#include "platform/display/Stage.h"

#include <utility>

namespace kiv {
namespace {

using Scheme = std::shared_ptr<const InputControlScheme>;

// Ids above this one are looked up among the configured schemes; this one and anything below it
// lead to the custom scheme.
constexpr int CUSTOM_SCHEME_ID = 0;

// Throws rather than give null. The copy made when nothing is stored is not written back to the
// settings here.
Scheme customScheme(const IInputSettings& settings, const IControlSchemeModel& model) {
    if (!model.allowCustomControlScheme())
        throw Error("Default control scheme not allowed");
    if (auto stored = settings.customControlScheme())
        return stored;

    // The default settings are asked because the current ones hold an id of 0 or less at this
    // point.
    const auto defaults = SettingsManager::getDefaultSettings<IInputSettings>();
    const auto original = defaults ? model.getControlScheme(defaults->controlScheme()) : nullptr;
    if (!original)
        throw Error("Default control scheme not found");
    // The configured scheme is shared and const, so the new id goes on a clone.
    auto copy = original->clone().object<InputControlScheme>();
    copy->id = CUSTOM_SCHEME_ID;
    return copy;
}

/// Null when the chosen scheme is not configured.
Scheme chosenScheme(const IControlSchemeModel& model) {
    const auto settings = SettingsManager::getSettings<IInputSettings>();
    if (!settings)
        return model.getControlSchemes().empty() ? nullptr : model.getControlSchemes().front();
    if (settings->controlScheme() > CUSTOM_SCHEME_ID)
        return model.getControlScheme(settings->controlScheme());
    return customScheme(*settings, model);
}

bool binds(const InputControlScheme::KeyActions& bindings, int action) {
    return std::ranges::any_of(bindings, [&](const auto& binding) { return binding.second == action; });
}

} // namespace

// The scheme is chosen before the settings are listened to, so a failure to find one leaves no
// listener behind. Clearing `_pointerIsDown` makes `startMonitoring` treat a button that is
// already held as a new press.
void LevelInputBehavior::activate(const Value& state) {
    LevelBehaviorBase::activate(state);
    updateControlScheme();
    _pointerIsDown = false;
    SettingsManager::events().addEventListener(ValueEvent::VALUE_CHANGED, this,
                                               &LevelInputBehavior::onSettingChanged);
}

// Monitoring stops before the base class does its part, so the closing events go out first.
void LevelInputBehavior::deactivate() {
    SettingsManager::events().removeEventListeners(this);
    if (isMonitoring())
        stopMonitoring();
    LevelBehaviorBase::deactivate();
}

// The target is locked first, since `stopMonitoring` drops it. Stopping comes before the scheme
// changes, so held actions end under the numbers they began with. When no scheme is found this
// throws, with the old scheme kept and monitoring left off.
void LevelInputBehavior::updateControlScheme() {
    const auto target = _target.lock();
    if (target)
        stopMonitoring();

    const auto model = ModelManager::getModel<IControlSchemeModel>();
    auto scheme = model ? chosenScheme(*model) : nullptr;
    if (!scheme)
        throw Error("Control scheme not found");
    _controlScheme = std::move(scheme);

    // A listener to the closing events may have deactivated the behaviour, and `startMonitoring`
    // would then throw.
    if (target && active())
        startMonitoring(*target);
}

// An edit of the custom scheme matters only while that scheme is in use: with scheme 3 chosen it
// is ignored.
void LevelInputBehavior::onSettingChanged(ValueEvent& event) {
    const std::string& name = event.propertyName;
    const bool customChanged =
        name == IInputSettings::PROPERTY_CUSTOM_CONTROL_SCHEME && _controlScheme->id == CUSTOM_SCHEME_ID;
    if (customChanged || name == SettingsManager::PROPERTY_SETTINGS ||
        name == IInputSettings::PROPERTY_CONTROL_SCHEME)
        updateControlScheme();
}

void LevelInputBehavior::startMonitoring(DisplayObject& target) {
    if (!active() || !_controlScheme)
        throw Error("Input behavior is not active");

    // An announcement below may unload the level, so this object holds on to itself until the
    // method returns.
    const auto self = keepAlive();
    // On a second call without a stop in between, this takes the listeners off the old target and
    // stage.
    stopListeningToPointer();
    listenToPointer(target);
    InputManager::events().addEventListener(KeyboardEvent::KEY_DOWN, this, &LevelInputBehavior::onKeyDown);
    InputManager::events().addEventListener(KeyboardEvent::KEY_UP, this, &LevelInputBehavior::onKeyUp);

    // Every action gets its entry now, so that no press has to allocate one.
    _activationCounts = {{_controlScheme->mouseDownAction, 0}};
    // Brings `_pointerIsDown` in line with the real pointer: a release that was missed is handled
    // now, and a new press is announced as if it had just come. The counts must be reset before
    // this, as `onPointerDown` adds to them.
    if (!InputManager::mouseIsDown())
        onPointerUp();
    else if (!_pointerIsDown)
        onPointerDown();
    // Two held keys of one action give a count of 2, so both must be released before it ends. A
    // key that is up adds 0, which still creates the entry.
    for (const auto& [keyCode, action] : _controlScheme->keyDownActions)
        _activationCounts[action] += action > 0 && InputManager::keyIsDown(keyCode) ? 1 : 0;

    announce(InputMonitorEvent(InputMonitorEvent::STARTED));
}

// The target is dropped first, so `isMonitoring` is already false for whoever hears the events.
// `STOPPED` comes after the ends of the held actions.
void LevelInputBehavior::stopMonitoring() {
    const auto self = keepAlive();
    stopListeningToPointer();
    InputManager::events().removeEventListeners(this);
    clearActiveActions();
    announce(InputMonitorEvent(InputMonitorEvent::STOPPED));
}

// The counts are moved out before the loop, so a listener that changes them cannot disturb it.
// Counts of {3: 2, 5: 0} send one `ACTION_ENDED`, for action 3.
void LevelInputBehavior::clearActiveActions() {
    for (const auto& [action, count] : std::exchange(_activationCounts, {})) {
        if (count > 0)
            announce(InputEvent(InputEvent::ACTION_ENDED, action));
    }
}

void LevelInputBehavior::listenToPointer(DisplayObject& target) {
    _target = share(&target);
    target.addEventListener(MouseEvent::MOUSE_DOWN, this, &LevelInputBehavior::onPointerDown);
    target.addEventListener(MouseEvent::MOUSE_MOVE, this, &LevelInputBehavior::onPointerMove);

    // A release counts wherever it happens, and only the stage hears them all.
    if (Stage* stage = target.stage()) {
        _stage = share(stage);
        stage->addEventListener(MouseEvent::MOUSE_UP, this, &LevelInputBehavior::onPointerUp);
        // Leaving the stage ends a press too. If a release follows, `onPointerUp` ignores it.
        stage->addEventListener(MouseEvent::MOUSE_LEAVE, this, &LevelInputBehavior::onPointerUp);
    }
}

void LevelInputBehavior::stopListeningToPointer() {
    if (const auto target = std::exchange(_target, {}).lock())
        target->removeEventListeners(this);
    if (const auto stage = std::exchange(_stage, {}).lock())
        stage->removeEventListeners(this);
}

bool LevelInputBehavior::actionIsActive(int action) const {
    const auto entry = _activationCounts.find(action);
    return isMonitoring() && entry != _activationCounts.end() && entry->second > 0;
}

bool LevelInputBehavior::actionExists(int action) const {
    if (!_controlScheme || action <= 0)
        return false;
    const InputControlScheme& scheme = *_controlScheme;
    return action == scheme.mouseDownAction || action == scheme.mouseUpAction ||
           action == scheme.mouseMoveAction || binds(scheme.keyDownActions, action) ||
           binds(scheme.keyUpActions, action);
}

// An action bound only to keys or to the pointer's release has no position.
std::optional<Point> LevelInputBehavior::getActionPosition(int action) const {
    if (!isMonitoring() || action <= 0)
        return std::nullopt;
    if (action == _controlScheme->mouseMoveAction ||
        (action == _controlScheme->mouseDownAction && _pointerIsDown))
        return pointerPosition();
    return std::nullopt;
}

// Converts from stage coordinates to those of the target's root, and falls back to the origin once
// the target or stage is gone.
Point LevelInputBehavior::pointerPosition() const {
    const auto target = _target.lock();
    const auto stage = _stage.lock();
    return target && stage ? target->root()->globalToLocal(stage->input().pointerPosition()) : Point{};
}

// Stops at 0, so a release without a counted press cannot push the count below it and swallow the
// next press.
int LevelInputBehavior::release(int action) {
    int& count = _activationCounts[action];
    count = std::max(count - 1, 0);
    return count;
}

void LevelInputBehavior::announce(Event&& event) {
    // An earlier announcement may have had the level unloaded.
    if (level())
        level()->dispatchEvent(event);
}

void LevelInputBehavior::onKeyDown(KeyboardEvent& event) {
    // The keyboard listeners sit on `InputManager` and can outlive the target, hence the check.
    // The count rises before the event, so a listener already finds the action active.
    if (const int action = _controlScheme->keyDownAction(event.keyCode); action > 0 && isMonitoring()) {
        ++_activationCounts[action];
        announce(InputEvent(InputEvent::ACTION, action));
    }
}

// One key may end an action and trigger another, in that order. With two keys on an action, the
// first release leaves 1 and sends no end.
void LevelInputBehavior::onKeyUp(KeyboardEvent& event) {
    if (!isMonitoring())
        return;
    if (const int action = _controlScheme->keyDownAction(event.keyCode); action > 0 && release(action) == 0)
        announce(InputEvent(InputEvent::ACTION_ENDED, action));
    if (const int action = _controlScheme->keyUpAction(event.keyCode); action > 0)
        announce(InputEvent(InputEvent::ACTION, action));
}

void LevelInputBehavior::onPointerDown() {
    _pointerIsDown = true;
    if (const int action = _controlScheme->mouseDownAction; action > 0) {
        ++_activationCounts[action];
        announce(InputEvent(InputEvent::ACTION, action, pointerPosition()));
    }
}

void LevelInputBehavior::onPointerUp() {
    if (!std::exchange(_pointerIsDown, false))
        return;
    // Read before any event goes out, because a listener that stops monitoring drops the target
    // and stage, and the position would become the origin.
    const Point position = pointerPosition();
    if (const int action = _controlScheme->mouseDownAction; action > 0) {
        release(action);
        announce(InputEvent(InputEvent::ACTION_ENDED, action, position));
    }
    if (const int action = _controlScheme->mouseUpAction; action > 0)
        announce(InputEvent(InputEvent::ACTION, action, position));
}

// A move is momentary: it adds nothing to the counts, so no end follows from it.
void LevelInputBehavior::onPointerMove(MouseEvent& event) {
    if (const int action = _controlScheme->mouseMoveAction; action > 0)
        announce(InputEvent(InputEvent::ACTION, action, event.stagePosition));
}

} // namespace kiv
