#include "kiv/game/input/InputControlScheme.h"

namespace kiv {
namespace {

int actionOf(const InputControlScheme::KeyActions& actions, int keyCode) {
    const auto found = actions.find(keyCode);
    return found == actions.end() ? 0 : found->second;
}

} // namespace

InputControlScheme::KeyActions InputControlScheme::deserializeKeyActions(const Value& list) {
    KeyActions actions;
    if (list.isNull())
        return actions;
    for (const Value& entry : list.array())
        actions[entry.get<int>("key")] = entry.get("action", 0);
    return actions;
}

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
    id = data.get("id", 0);
    name = data.find<std::string>("name");
    mouseUpAction = data.get("mouseUpAction", 0);
    mouseDownAction = data.get("mouseDownAction", 0);
    mouseMoveAction = data.get("mouseMoveAction", 0);
    keyDownActions = deserializeKeyActions(data["keyDownActions"]);
    keyUpActions = deserializeKeyActions(data["keyUpActions"]);
}

Value InputControlScheme::clone() const {
    return std::make_shared<InputControlScheme>(*this);
}

} // namespace kiv
