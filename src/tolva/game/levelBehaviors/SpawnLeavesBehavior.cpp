/*
 * Creates leaves one at a time, each after a random delay, at a random point around the camera's
 * view. `activate` draws the first delay; `update` counts towards it, creates the leaf and draws
 * the next.
 */
#include "tolva/game/levelBehaviors/SpawnLeavesBehavior.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/math/MathUtility.h"
#include "tolva/game/objectBehaviors/Lookups.h"

namespace tolva {

using kiv::MathUtility::randomFloat;

void SpawnLeavesBehavior::configure(const Value& configuration) {
    _minSpawnY = configuration.get<double>("minSpawnY");
    _maxSpawnY = configuration.get<double>("maxSpawnY");
    _minSpawnDelay = configuration.get<double>("minSpawnDelay");
    _maxSpawnDelay = configuration.get<double>("maxSpawnDelay");
    _spawnMargin = configuration.get<double>("spawnMargin");
    _leafType = requireObjectType(configuration.get<std::string>("leafType"));
}

void SpawnLeavesBehavior::activate(const Value& state) {
    LevelBehaviorBase::activate(state);
    startWaiting();
}

void SpawnLeavesBehavior::update(double frameTime) {
    const Rectangle view = sceneGraph()->camera()->viewPort();
    // Outside the band the timer stands still rather than restarting, so a wait half done goes on
    // when the view returns.
    if (!kiv::MathUtility::between(view.top(), _minSpawnY, _maxSpawnY))
        return;

    _timeSinceSpawningLeaf += frameTime;
    if (_timeSinceSpawningLeaf < _spawnDelay)
        return;
    sceneGraph()->createObject(_leafType, ValueMap{{"position", pickSpawnPosition(view)}});
    // Time beyond the delay is dropped: with a delay of 2 reached at 2.3, the next wait still
    // starts from 0. One update creates at most one leaf.
    startWaiting();
}

void SpawnLeavesBehavior::startWaiting() {
    _timeSinceSpawningLeaf = 0;
    _spawnDelay = randomFloat(_minSpawnDelay, _maxSpawnDelay);
}

/// Above, left or right of the view, with equal chance.
Point SpawnLeavesBehavior::pickSpawnPosition(const Rectangle& view) const {
    const Rectangle outside = view.inflated(_spawnMargin, _spawnMargin);
    const int side = kiv::MathUtility::random(0, 2);
    if (side == 0)
        return {randomFloat(outside.left(), outside.right()), outside.top()};
    // The height comes from the view itself, not the widened box, so a leaf from the side starts
    // between the view's top and bottom.
    return {side == 1 ? outside.left() : outside.right(), randomFloat(view.top(), view.bottom())};
}

} // namespace tolva
