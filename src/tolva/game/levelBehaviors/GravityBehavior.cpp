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
    // Measured from the centre, so that she meets each zone at the same height on every screen. A view too
    // tall to centre on her at the moon rests against the top of the level, and she is then near the top
    // herself.
    const kiv::ICamera& camera = *sceneGraph()->camera();
    const Rectangle& view = camera.viewPort();
    const double top = camera.levelBounds().y;
    const double y = view.y <= top ? top : view.center().y - Application::CONTENT_HEIGHT / 2.0;
    _gravityLevels.follow(y);
    _gravityMultiplier = _gravityLevels.interpolatedAt(y);

    const auto physics = _physics.lock();
    physics->setGravity({physics->gravity().x, _originalGravityY * _gravityMultiplier});
}

} // namespace tolva
