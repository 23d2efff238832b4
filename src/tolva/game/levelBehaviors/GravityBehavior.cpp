#include "tolva/game/levelBehaviors/GravityBehavior.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/physics/IPhysicsLevelBehavior.h"
#include "platform/system/Application.h"

namespace tolva {

void GravityBehavior::configure(const Value& configuration) {
    _gravityLevels = HeightTable(configuration["gravityLevels"], "multiplier");
}

void GravityBehavior::activate(const Value& state) {
    LevelBehaviorBase::activate(state);
    const auto physics = level()->getBehaviorByType<kiv::IPhysicsLevelBehavior>();
    if (!physics)
        throw Error("Physics level behavior not set");
    _physics = physics;
    _originalGravityY = physics->gravity().y;
    _gravityMultiplier = 1;
}

void GravityBehavior::deactivate() {
    _physics.reset();
    LevelBehaviorBase::deactivate();
}

void GravityBehavior::update(double) {
    // Measured from the centre, so that she meets each zone at the same height on every screen.
    const double y = sceneGraph()->camera()->viewPort().center().y - Application::CONTENT_HEIGHT / 2.0;
    _gravityLevels.follow(y);
    _gravityMultiplier = _gravityLevels.interpolatedAt(y);

    const auto physics = _physics.lock();
    physics->setGravity({physics->gravity().x, _originalGravityY * _gravityMultiplier});
}

} // namespace tolva
