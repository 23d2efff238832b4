#pragma once

#include "kiv/game/models/ILevelModel.h"
#include "kiv/ui/transitions/GraphicTransition.h"
#include "platform/display/Shape.h"
#include "tolva/Prelude.h"

namespace tolva {

/// Fades a scene through a plain colour that covers the whole stage.
///
/// The way out leaves its overlay standing, and the way in takes that over. The way in holds still until
/// a level has been loaded.
class OverlayColorFadeTransition final : public kiv::GraphicTransition {
public:
    static constexpr const char* OVERLAY_NAME = "transitionOverlay";

    OverlayColorFadeTransition(std::shared_ptr<DisplayObject> target, kiv::TransitionDirection direction,
                               double duration = 1, unsigned color = 0);

    /// Also reads `color`, which is optional.
    void configure(const Value& configuration) override;
    void start() override;
    void update(double step) override;
    void dispose() override;

protected:
    void updatePosition(double progress) override;

private:
    bool isComingIn() const { return direction() == kiv::TransitionDirection::In; }
    void drawOverlay();
    void stopWaiting();

    unsigned _color;
    std::shared_ptr<Shape> _overlay;
    /// Set only while waiting for a level.
    std::shared_ptr<kiv::ILevelModel> _levelModel;
};

} // namespace tolva
