/*
 * Swaps a whole picture for a broken one at the first contact and creates the falling piece. One
 * flag drives both pictures and the listening, and it is all that is saved.
 */
#include "tolva/game/objectBehaviors/props/IcicleBehavior.h"

#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"
#include "tolva/game/objectBehaviors/Lookups.h"

namespace tolva {

void IcicleBehavior::configure(const Value& configuration) {
    _icicleType = requireObjectType(configuration.get<std::string>("icicleType"));
    _breakSound = kiv::ResourceManager::getSound(configuration.get<std::string>("breakSound"));
    _mainGraphicID = configuration.get<std::string>("mainGraphic");
    _brokenGraphicID = configuration.get<std::string>("brokenGraphic");
}

void IcicleBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    restoreState(state);
}

Value IcicleBehavior::getState() const {
    return ValueMap{{"broken", _broken}};
}

// Goes through setBroken() alone, so restoring a broken icicle neither drops another piece nor
// makes a sound.
void IcicleBehavior::restoreState(const Value& state) {
    setBroken(state.get("broken", false));
}

void IcicleBehavior::onContact(const kiv::Contact&) {
    // Comes first, so that listening has stopped before the new piece appears at the same
    // position.
    setBroken(true);
    sceneGraph()->createObject(_icicleType, ValueMap{{"position", gameObject()->position()}});
    // Icicles that share the sound and break together are heard once.
    if (!kiv::SoundManager::soundIsPlaying(_breakSound))
        kiv::SoundManager::playSoundEffect(_breakSound);
}

void IcicleBehavior::setBroken(bool broken) {
    _broken = broken;
    requireGraphic(*gameObject(), _mainGraphicID)->setVisible(!broken);
    requireGraphic(*gameObject(), _brokenGraphicID)->setVisible(broken);
    if (broken)
        stopListeningForContacts();
    else
        listenForContacts();
}

} // namespace tolva
