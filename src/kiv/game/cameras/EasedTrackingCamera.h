#pragma once

#include "kiv/game/cameras/TrackingCamera.h"

namespace kiv {

/// Glides after its object in whole units, and so comes to rest a little short of it.
class EasedTrackingCamera : public TrackingCamera {
public:
    /// Each update covers `easing` × the frame time of the remaining distance.
    double easing() const { return _easing; }
    void setEasing(double easing) { _easing = easing; }

    /// Further keys: `easing`, and `offset` from the object to the point that is centred.
    void configure(const Value& configuration) override;
    void update(double frameTime) override;
    void reposition() override;

    /// The corner of the view that centres the object and offset. There must be an object.
    double getTargetX() const;
    double getTargetY() const;

    /// Rounded to a whole unit, then held inside the level.
    double clampViewPortX(double x) const;
    double clampViewPortY(double y) const;

protected:
    /// One step of the glide toward a corner for the view.
    void easeToward(Point target, double frameTime);

private:
    double _easing = 1;
    Point _offset;
};

} // namespace kiv
