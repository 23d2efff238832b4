/*
 * Sets the world's vertical gravity anew in each update, scaled by how high the view has climbed.
 * The vertical gravity found at activation is the base, and the height table supplies the
 * multiplier. `configure` has to come before the first update, because the default table holds 0
 * and would cancel gravity.
 */
#include "tolva/game/levelBehaviors/GravityBehavior.h"

#include "kiv/game/cameras/TrackingCamera.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/IPhysicsLevelBehavior.h"
#include "platform/system/Application.h"

#include <algorithm>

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
    const double y = measuredHeight();
    _gravityLevels.follow(y);
    _gravityMultiplier = _gravityLevels.interpolatedAt(y);

    const auto physics = _physics.lock();
    // Scaling the saved gravity and not the current one keeps the multiplier from compounding: a
    // base of 10 at 0.5 stays 5 in each update.
    physics->setGravity({physics->gravity().x, _originalGravityY * _gravityMultiplier});
}

double GravityBehavior::measuredHeight() const {
    const kiv::ICamera& camera = *sceneGraph()->camera();
    const Rectangle& view = camera.viewPort();
    double center = view.center().y;
    // World y grows downward, so the smaller value is the higher place: with the centre at 900 and
    // the followed object at 700, 700 counts.
    if (view.y <= camera.levelBounds().y)
        if (const auto* tracking = dynamic_cast<const kiv::TrackingCamera*>(&camera))
            if (const auto followed = tracking->object())
                center = std::min(center, followed->y());
    return center - Application::CONTENT_HEIGHT / 2.0;
}

} // namespace tolva
