/*
 * Switches the music when play starts and when the player enters a different section. Activation
 * only waits for the level's start; after that, section events lead to `enter`, which records the
 * section and sets its music. The first section is that of the last checkpoint, if its object is
 * in the scene and has one, and otherwise spring.
 */
#include "tolva/game/levelBehaviors/LevelSectionBehavior.h"

#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/media/MusicManager.h"
#include "kiv/resources/ResourceManager.h"
#include "tolva/game/events/LevelSectionEvent.h"
#include "tolva/game/events/LevelStartedEvent.h"
#include "tolva/game/levelBehaviors/LastCheckPoint.h"
#include "tolva/game/objectBehaviors/level/CheckPointBehavior.h"
#include "tolva/models/entities/GameState.h"

namespace tolva {

void LevelSectionBehavior::configure(const Value& configuration) {
    for (const Value& entry : configuration.get<ValueArray>("sections")) {
        if (const auto music = entry.find<std::string>("music"))
            _sectionMusic[entry.get<LevelSection>("section")] = kiv::ResourceManager::getSound(*music);
    }
}

void LevelSectionBehavior::activate(const Value& state) {
    LevelBehaviorBase::activate(state);
    _currentSection = LevelSection::Spring;
    level()->addEventListener(LevelStartedEvent::LEVEL_STARTED, this, &LevelSectionBehavior::onLevelStarted);
}

void LevelSectionBehavior::deactivate() {
    level()->removeEventListeners(this);
    LevelBehaviorBase::deactivate();
}

void LevelSectionBehavior::onLevelStarted() {
    // This call removes whatever this object has registered on the level, so it has to come before
    // the section listener is added. In the reverse order no section event would arrive.
    level()->removeEventListeners(this);
    level()->addEventListener(LevelSectionEvent::LEVEL_SECTION_ENTERED, this,
                              &LevelSectionBehavior::onSectionEntered);
    enter(lastCheckPointSection().value_or(_currentSection));
}

void LevelSectionBehavior::onSectionEntered(LevelSectionEvent& event) {
    // Without this test a repeated event for the same section would set its music again.
    if (event.newSection != _currentSection)
        enter(event.newSection);
}

std::optional<LevelSection> LevelSectionBehavior::lastCheckPointSection() const {
    const auto game = findCurrentGame();
    const auto object = game ? sceneGraph()->getObject(game->lastCheckPointID) : nullptr;
    const auto checkPoint = object ? object->getBehaviorByType<CheckPointBehavior>() : nullptr;
    return checkPoint ? checkPoint->levelSection() : std::nullopt;
}

void LevelSectionBehavior::enter(LevelSection section) {
    _currentSection = section;
    // A section without music still becomes the current one, so a return to the earlier section
    // counts as a change and sets that music again.
    if (const auto music = _sectionMusic.find(section); music != _sectionMusic.end())
        kiv::MusicManager::setMusic(music->second);
}

} // namespace tolva
