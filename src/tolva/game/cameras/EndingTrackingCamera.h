#pragma once

#include "kiv/game/cameras/TrackingCamera.h"
#include "tolva/Prelude.h"

namespace tolva {

/// Takes over another camera's view and glides, at a steady speed relative to its object, until that is in
/// the centre.
class EndingTrackingCamera final : public kiv::TrackingCamera {
public:
    /// Adds the key `offsetSpeed`.
    void configure(const Value& configuration) override;
    /// The view port must have been taken over before.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void update(double frameTime) override;
    void reposition() override;

private:
    /// The corner of the view that has the object in its centre.
    Point targetCorner() const;
    void moveTo(Point corner);

    double _offsetSpeed = 0;
    /// How far the view still is from that.
    Point _offset;
    bool _initialized = false;
};

} // namespace tolva
