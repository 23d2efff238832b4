#pragma once

#include "kiv/ICloneable.h"
#include "kiv/serialization/IObjectDeserializable.h"
#include "kiv/serialization/IObjectSerializable.h"

#include <map>

namespace kiv {

/// Which play action each key and the pointer produce. Action 0 is no action.
class InputControlScheme final : public IObjectSerializable, public IObjectDeserializable, public ICloneable {
public:
    /// One action for each key code.
    using KeyActions = std::map<int, int>;

    /// Reads a list of `{key, action}`, where a later entry for a key wins; null gives no bindings.
    static KeyActions deserializeKeyActions(const Value& list);
    static Value serializeKeyActions(const KeyActions& actions);

    /// 0 for a key that is not bound.
    int keyDownAction(int keyCode) const;
    int keyUpAction(int keyCode) const;

    Value serializeToObject(const Value& options = {}) const override;
    void deserializeFromObject(const Value& data, const Value& options = {}) override;
    Value clone() const override;

    /// Above 0 for a configured scheme, 0 for the user's own.
    int id = 0;
    std::optional<std::string> name;
    /// Held while the pointer is down.
    int mouseDownAction = 0;
    int mouseMoveAction = 0;
    int mouseUpAction = 0;
    /// Held while the key is held.
    KeyActions keyDownActions;
    KeyActions keyUpActions;
};

} // namespace kiv
