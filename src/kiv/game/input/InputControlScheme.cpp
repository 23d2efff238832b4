/*
 * Looks up the action bound to a key and converts a control scheme to and from a generic value.
 * Both key tables go through the same pair of list converters, so their stored form is identical.
 */
#include "kiv/game/input/InputControlScheme.h"

#include "kiv/serialization/ObjectSerializationUtility.h"

namespace kiv {
namespace {

using ObjectSerializationUtility::intOf;

// Uses find rather than indexing, so asking about an unbound key adds no entry to the table.
int actionOf(const InputControlScheme::KeyActions& actions, int keyCode) {
    const auto found = actions.find(keyCode);
    return found == actions.end() ? 0 : found->second;
}

} // namespace

InputControlScheme::KeyActions InputControlScheme::deserializeKeyActions(const Value& list) {
    KeyActions actions;
    if (list.isNull())
        return actions;
    for (const Value& entry : list.array()) {
        // A key is required.
        entry.get<double>("key");
        // Assignment makes the last entry count: key 65 with action 1 and then key 65 with action
        // 2 leaves 65 bound to 2.
        actions[intOf(entry, "key")] = intOf(entry, "action");
    }
    return actions;
}

// The map yields its keys in ascending order, so the list is sorted by key code, whatever order
// was read.
Value InputControlScheme::serializeKeyActions(const KeyActions& actions) {
    ValueArray list;
    for (const auto& [keyCode, action] : actions)
        list.emplace_back(ValueMap{{"key", keyCode}, {"action", action}});
    return list;
}

int InputControlScheme::keyDownAction(int keyCode) const {
    return actionOf(keyDownActions, keyCode);
}

int InputControlScheme::keyUpAction(int keyCode) const {
    return actionOf(keyUpActions, keyCode);
}

Value InputControlScheme::serializeToObject(const Value&) const {
    return ValueMap{
        {"id", id},
        {"name", name},
        {"mouseUpAction", mouseUpAction},
        {"mouseDownAction", mouseDownAction},
        {"mouseMoveAction", mouseMoveAction},
        {"keyDownActions", serializeKeyActions(keyDownActions)},
        {"keyUpActions", serializeKeyActions(keyUpActions)},
    };
}

void InputControlScheme::deserializeFromObject(const Value& data, const Value&) {
    id = intOf(data, "id");
    name = data.find<std::string>("name");
    mouseUpAction = intOf(data, "mouseUpAction");
    mouseDownAction = intOf(data, "mouseDownAction");
    mouseMoveAction = intOf(data, "mouseMoveAction");
    keyDownActions = deserializeKeyActions(data["keyDownActions"]);
    keyUpActions = deserializeKeyActions(data["keyUpActions"]);
}

// The tables are held by value, so rebinding a key in the copy leaves this scheme unchanged.
Value InputControlScheme::clone() const {
    return std::make_shared<InputControlScheme>(*this);
}

} // namespace kiv
