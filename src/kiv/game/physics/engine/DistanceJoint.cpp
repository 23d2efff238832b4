#include "kiv/game/physics/engine/DistanceJoint.h"

namespace kiv {

const b2JointDef& DistanceJoint::getDefinition() {
    writeBodiesAndAnchors(_definition);
    // With any room between its limits the joint would be a slack rope.
    _definition.minLength = _definition.maxLength = _definition.length;
    return _definition;
}

void DistanceJoint::onAnchorChanged() {
    const b2Body* first = engineBody1();
    const b2Body* second = engineBody2();
    if (first && second) {
        _definition.length = b2Distance(first->GetWorldPoint(toWorldUnits(anchor1())),
                                        second->GetWorldPoint(toWorldUnits(anchor2())));
    }
}

} // namespace kiv
