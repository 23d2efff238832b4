#pragma once

#include "kiv/IInitializable.h"
#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/backgrounds/IBackground.h"
#include "kiv/game/graphics/RendererHandle.h"
#include "tolva/Prelude.h"

namespace tolva {

/// The flood as it is seen: a strip of animated waves across the view, and a translucent fill under it.
class FloodForeground final : public virtual kiv::IBackground,
                              public virtual kiv::IConfigurable,
                              public virtual kiv::IInitializable {
public:
    /// The water line, which is the top of the strip.
    double positionY() const { return _positionY; }
    void setPositionY(double positionY) { _positionY = positionY; }

    /// Keys: `graphic`, `graphicClipRect`, `graphicTransform`, `fillColor` and `fillAlpha`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void update(double frameTime) override;
    void draw(kiv::DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const kiv::OptionalColorTransform& parentColorTransform = {}) override;

private:
    void createRenderers();
    void createSurfaceRenderer(kiv::DrawContext3D& drawContext);
    /// The size of one frame of the waves, in whole pixels.
    Point framePixels(double scale) const;

    std::string _graphicID;
    Point _tileSize;
    ColorTransform _graphicColorTransform;
    unsigned _fillColor = 0;
    double _fillAlpha = 1;

    double _positionY = 0;
    int _graphicFrameIndex = 0;
    kiv::RendererHandle<kiv::IAnimationRenderer> _renderer;
    kiv::RendererHandle<kiv::IColorPolygonRenderer> _fillRenderer;
};

} // namespace tolva
