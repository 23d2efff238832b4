#pragma once

#include "kiv/game/cameras/EasedTrackingCamera.h"
#include "tolva/Prelude.h"

namespace tolva {

/// Glides after its object and shows more of the side toward which that last moved.
class LeadingCamera final : public kiv::EasedTrackingCamera {
public:
    /// Further keys: `maxLeading`, and `leadingEasing` for how fast the lead changes.
    void configure(const Value& configuration) override;
    void update(double frameTime) override;
    /// Drops the lead.
    void reposition() override;

protected:
    void initObject(kiv::GameObject& object) override;

private:
    int _maxLeading = 0;
    double _leadingEasing = 0;
    /// Positive to the right.
    double _leading = 0;
    double _objectPreviousX = 0;
};

} // namespace tolva
