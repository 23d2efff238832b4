#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IPersistent.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"
#include "tolva/game/objectBehaviors/IBlownObjectBehavior.h"

namespace kiv {
class SpriteSeriesGraphic;
}

namespace tolva {

/// One blade of a tuft: a chain of equal segments.
struct GrassBlade {
    /// In the object's space, from the root, which stays where it is, to the tip.
    std::vector<Point> vertices;
    double segmentLength = 0;
    double baseWidth = 0;
    std::uint32_t color = 0;
    /// Its bend in still air, and the least that any wind bends it.
    double curve = 0;
    /// The bend that it has now.
    double prevCurve = 0;
};

/// Grows a tuft of random blades and bends them in the wind. All graphics of the object are its blades; the
/// picture has a frame for each segment, drawn along +x.
class BlownGrassGraphicsBehavior final : public kiv::GameObjectBehaviorBase,
                                         public virtual IBlownObjectBehavior,
                                         public virtual kiv::IConfigurable,
                                         public virtual kiv::IPersistent,
                                         public virtual kiv::IUpdateable {
public:
    using GameObjectBehaviorBase::GameObjectBehaviorBase;

    const std::vector<GrassBlade>& blades() const { return _blades; }

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    /// The graphics stay on the object for its next life.
    void deactivate() override;
    void update(double frameTime) override;

    /// The tuft keeps the last speed that it was given.
    void blow(double, double windSpeed) override { _windVelocity = windSpeed; }

    Value getState() const override;
    /// Without `blades` it grows new ones.
    void restoreState(const Value& state) override;

private:
    GrassBlade randomBlade() const;
    void growBlades();
    void fitGraphicsToBlades();
    void addBladeGraphic();
    void updateBladePositions(double frameTime);
    void bend(GrassBlade& blade, double frameTime) const;
    void layOut(GrassBlade& blade, kiv::SpriteSeriesGraphic& graphic, double frameTime) const;

    Value _graphicConfiguration;
    int _minBlades = 0;
    int _maxBlades = 0;
    int _minWidth = 0;
    int _maxWidth = 0;
    int _minLength = 0;
    int _maxLength = 0;
    int _vertexCount = 0;
    /// The length and the base width at which the picture is drawn unscaled.
    int _segmentLength = 0;
    int _baseSegmentWidth = 0;
    double _stiffness = 0;
    double _maxCurve = 0;
    double _windEasing = 0;
    Point _gravity;
    std::uint32_t _color1 = 0;
    std::uint32_t _color2 = 0;

    std::vector<GrassBlade> _blades;
    std::vector<std::shared_ptr<kiv::SpriteSeriesGraphic>> _bladeGraphics;
    double _windVelocity = 0;
};

} // namespace tolva
