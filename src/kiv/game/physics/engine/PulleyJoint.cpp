/*
 * Fills in a pulley's Box2D definition from its settings, in world units.
 */
#include "kiv/game/physics/engine/PulleyJoint.h"

namespace kiv {

const b2JointDef& PulleyJoint::getDefinition() {
    _definition.ratio = toEngine(_ratio);
    // Tested after conversion, since a tiny double such as 1e-60 becomes 0 as a float.
    if (_definition.ratio == 0)
        throw Error("A pulley's ratio must not be 0");
    writeBodiesAndAnchors(_definition);
    _definition.groundAnchorA = toWorldUnits(_groundAnchor1);
    _definition.groundAnchorB = toWorldUnits(_groundAnchor2);
    _definition.lengthA = toWorldUnits(_length1);
    _definition.lengthB = toWorldUnits(_length2);
    return _definition;
}

} // namespace kiv
