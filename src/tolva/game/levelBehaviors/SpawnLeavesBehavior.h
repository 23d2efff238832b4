#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"
#include "tolva/Prelude.h"

namespace kiv {
struct GameObjectSetup;
}

namespace tolva {

/// Lets leaves drift in from just outside the view while its top is inside a band of heights.
class SpawnLeavesBehavior final : public kiv::LevelBehaviorBase,
                                  public virtual kiv::IConfigurable,
                                  public virtual kiv::IUpdateable {
public:
    using LevelBehaviorBase::LevelBehaviorBase;

    /// Keys: `minSpawnY` and `maxSpawnY` in either order, `minSpawnDelay`, `maxSpawnDelay`, `spawnMargin`
    /// and `leafType`.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void update(double frameTime) override;

private:
    void startWaiting();
    Point pickSpawnPosition(const Rectangle& view) const;

    double _minSpawnY = 0;
    double _maxSpawnY = 0;
    double _minSpawnDelay = 0;
    double _maxSpawnDelay = 0;
    double _spawnMargin = 0;
    std::shared_ptr<const kiv::GameObjectSetup> _leafType;
    double _spawnDelay = 0;
    double _timeSinceSpawningLeaf = 0;
};

} // namespace tolva
