/*
 * Waits for a contact, then for the level's update event, and loads the play scene with the
 * configured level ID.
 */
#include "tolva/game/objectBehaviors/level/LevelTriggerBehavior.h"

#include "kiv/game/events/TimeEvent.h"
#include "kiv/game/levels/Level.h"
#include "kiv/mvc/ViewManager.h"

namespace tolva {

void LevelTriggerBehavior::configure(const Value& configuration) {
    _levelID = configuration.get<std::string>("level");
}

void LevelTriggerBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    listenForContacts();
}

void LevelTriggerBehavior::deactivate() {
    // A contact may have added the update listener without its event having come yet.
    level()->removeEventListeners(this);
    BodyBehaviorBase::deactivate();
}

void LevelTriggerBehavior::onContact(const kiv::Contact&) {
    // One contact is enough; further ones would add the listener again.
    stopListeningForContacts();
    level()->addEventListener(kiv::TimeEvent::UPDATE, this, &LevelTriggerBehavior::onLevelUpdate);
}

void LevelTriggerBehavior::onLevelUpdate() {
    // An earlier listener of this very event may have unloaded the level.
    if (!active())
        return;
    // Done before the load, which unloads this level.
    level()->removeEventListeners(this);
    kiv::ViewManager::loadScene("play", ValueMap{{"levelID", _levelID}});
}

} // namespace tolva
