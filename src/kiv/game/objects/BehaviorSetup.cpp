/*
 * Builds a starting state from behaviour setups: one active `wind` gives `{"behaviors": {"wind":
 * {"active": true}}}`.
 */
#include "kiv/game/objects/BehaviorSetup.h"

namespace kiv {

Value initialStateOf(const std::vector<BehaviorSetup>& behaviors) {
    ValueMap entries;
    for (const BehaviorSetup& behavior : behaviors)
        entries.set(behavior.id, ValueMap{{"active", behavior.active}});
    return ValueMap{{"behaviors", std::move(entries)}};
}

} // namespace kiv
