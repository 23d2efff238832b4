#pragma once

#include "kiv/game/IPersistent.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/objects/GameObject.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

#include <limits>

namespace kiv {
class SceneGraphObjectEvent;
}

namespace tolva {

/// Carries a kinematic body around a closed loop of way points, which its state gives.
///
/// It runs freely, or stays parked until a shape of `startContactGroup` touches it or the platform
/// `startObjectID` starts. Its place in the loop is never saved but taken from the level's clock, so
/// platforms keep in step however often they are streamed out. Sends `MovementEvent` on its object.
class MovingPlatformBehavior final : public BodyBehaviorBase,
                                     public virtual kiv::IPersistent,
                                     public virtual kiv::IUpdateable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    bool started() const { return _started; }
    /// The level time of the last start; NaN before the first.
    double startTime() const { return _startTime; }
    /// The seconds that one round takes. This and all below need the behaviour to be active.
    double cycleDuration() const { return _wayPoints.back().endTime; }

    /// The seconds into the loop that the level's clock gives for a start at level time `base`.
    double getElapsedTime(double base = 0) const;
    /// The box around the way points, in world pixels. It may have no width or height.
    Rectangle getWayPointBounds() const;
    /// Where it will be in so many seconds, provided that it is moving.
    Point positionAfter(double seconds) const;

    /// Sets off from `elapsed` seconds into the loop.
    void start(double elapsed = 0);
    /// Parks at the first way point and waits for the trigger.
    void stop();

    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

    Value getState() const override;
    /// It is an error when there is no way point, or one that takes no time.
    void restoreState(const Value& state) override;

private:
    /// The platform leaves `position` at `startTime`, and reaches the next one at `endTime`.
    struct WayPoint {
        double duration() const { return endTime - startTime; }

        double startTime;
        double endTime;
        Point position;
    };

    void readWayPoints(const Value& state);
    bool isTriggered() const { return _startContactGroup != 0 || _startObjectID; }
    void updatePositionAndVelocity();

    void findStartObject();
    Value storedStartObjectState() const;
    void initStartObject(kiv::GameObject& object);
    void waitForStartObject();
    void stopWatchingStartObject();
    void disarmTriggers();

    void onContact(const kiv::Contact& contact) override;
    void onSceneGraphObjectAdded(const kiv::SceneGraphObjectEvent& event);
    void onStartObjectMovementStarted();
    void onStartObjectRemoved();

    std::vector<WayPoint> _wayPoints;
    Point _origin;
    double _startTimeOffset = 0;
    unsigned _startContactGroup = 0;
    std::optional<std::string> _startObjectID;
    kiv::GameObjectRef _startObject;

    bool _started = false;
    double _startTime = std::numeric_limits<double>::quiet_NaN();
    double _cycleElapsedTime = 0;
    std::size_t _currentWayPointIndex = 0;
};

} // namespace tolva
