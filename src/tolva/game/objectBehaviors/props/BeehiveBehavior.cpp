/*
 * Creates a random number of bees around a point near the hive and turns touches into shakes. The
 * bees receive the hive and that point in their starting state, and afterwards the two sides meet
 * only through the impact event. The shake animation doubles as the lock that spaces the impacts.
 */
#include "tolva/game/objectBehaviors/props/BeehiveBehavior.h"

#include "kiv/game/graphics/AnimationGraphic.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/math/MathUtility.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"
#include "platform/system/Environment.h"
#include "tolva/game/events/ImpactEvent.h"
#include "tolva/game/objectBehaviors/Lookups.h"

namespace tolva {

void BeehiveBehavior::configure(const Value& configuration) {
    _beeType = requireObjectType(configuration.get<std::string>("beeType"));
    _minBees = configuration.get<int>("minBees");
    _maxBees = configuration.get<int>("maxBees");
    _maxBeeSpawnDistance = configuration.get("maxBeeSpawnDistance", 0);
    _beeSpawnPosition = configuration.get<Point>("beeSpawnPosition");
    _impactSound = kiv::ResourceManager::getSound(configuration.get<std::string>("impactSound"));
}

void BeehiveBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    _graphic = requireFirstAnimation(*gameObject());
    // Stopped before listening starts, because onContact() ignores touches while the animation
    // plays.
    _graphic->stop();
    listenForContacts();

    if (!state.get("beesSpawned", false))
        spawnBees();
}

void BeehiveBehavior::deactivate() {
    _graphic.reset();
    BodyBehaviorBase::deactivate();
}

// An active hive has let out its bees or was restored after doing so, hence the constant. Without
// it a restored hive would release a second swarm.
Value BeehiveBehavior::getState() const {
    return ValueMap{{"beesSpawned", true}};
}

void BeehiveBehavior::spawnBees() {
    const Point centre = gameObject()->position() + _beeSpawnPosition;
    const Value behaviors =
        ValueMap{{"bee", ValueMap{{"hivePosition", centre}, {"hive", share(gameObject())}}}};
    for (int count = kiv::MathUtility::random(_minBees, _maxBees); count > 0; --count) {
        // Draws of 0.25 and 0.9 give (0.5, -0.8), which at a distance of 20 puts the bee at (10,
        // -16) from the centre.
        const Point scatter{1 - 2 * randomReal(), 1 - 2 * randomReal()};
        sceneGraph()->createObject(_beeType, ValueMap{{"position", centre + scatter * _maxBeeSpawnDistance},
                                                      {"rotation", 2 * PI * randomReal()},
                                                      {"behaviors", behaviors}});
    }
}

// Does not ask whether the contact is new, so a lasting touch starts the next shake once the last
// has ended.
void BeehiveBehavior::onContact(const kiv::Contact& contact) {
    if (_graphic->playing())
        return;

    _graphic->play();
    kiv::SoundManager::playSoundEffect(_impactSound);
    gameObject()->dispatchEvent(ImpactEvent(ImpactEvent::IMPACTED, contact.otherShape.gameObject()));
}

} // namespace tolva
