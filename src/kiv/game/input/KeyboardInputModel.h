#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/input/IInputModel.h"

#include <map>

namespace platform {
class KeyboardEvent;
}

namespace kiv {

/// Maps keys to actions by two tables: actions held with a key, and actions triggered by its release.
/// While Control is held, every other key is ignored.
class KeyboardInputModel : public IInputModel, public virtual IConfigurable {
public:
    /// For each key code, its actions in the order in which they are sent.
    using KeyActions = std::map<int, std::vector<int>>;

    /// Reads a list of `{action, keys}`; null gives no bindings.
    static KeyActions deserializeKeyActions(const Value& list);

    /// Reads `keyDownActions` and `keyUpActions`.
    void configure(const Value& configuration) override;

    /// Keys that are already held make their actions active, without an event.
    void startMonitoring(DisplayObject& target) override;
    void stopMonitoring() override;
    bool actionIsActive(int action) const override;

    /// Announces the end of every held action, but keeps counting its keys.
    void clearActiveActions();

protected:
    /// Returns whether the event is handled once it has been delivered.
    bool send(EventType<InputEvent> type, int action, bool handled = false);

private:
    void onKeyDown(const KeyboardEvent& event);
    void onKeyUp(const KeyboardEvent& event);

    KeyActions _keyDownActions;
    KeyActions _keyUpActions;
    /// How many keys hold each action; never 0.
    std::map<int, int> _actionActivationCounts;
    bool _active = false;
};

} // namespace kiv
