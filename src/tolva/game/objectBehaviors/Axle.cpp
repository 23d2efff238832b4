/*
 * Makes a static circular body and adds it to the physics world before handing it back.
 */
#include "tolva/game/objectBehaviors/Axle.h"

#include "kiv/game/physics/shapes/ICircleShape.h"

namespace tolva {

std::shared_ptr<kiv::IPhysicsBody> addAxle(kiv::IPhysicsLevelBehavior& physics, Point position,
                                           double radius) {
    const auto shape = physics.createShape<kiv::ICircleShape>();
    shape->setRadius(radius);
    // With no bits in group or mask, a bitwise match against another shape finds nothing in
    // common.
    shape->setContactGroup(0);
    shape->setContactGroupMask(0);

    auto axle = physics.createBody();
    axle->setIsStatic(true);
    axle->setPosition(position);
    axle->addShape(shape);
    physics.addBody(*axle);
    return axle;
}

} // namespace tolva
