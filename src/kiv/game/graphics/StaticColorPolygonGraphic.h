#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/graphics/GraphicBase.h"
#include "kiv/game/graphics/RendererHandle.h"

namespace kiv {

/// Polygons of one fixed colour. After each `clear` its owner adds polygons with the same point counts in the
/// same order, and adds them again when it sends `Event::RESIZE`.
class StaticColorPolygonGraphic : public GraphicBase, public virtual IConfigurable {
public:
    /// Keys: `fillColor`, `fillAlpha`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    void addPolygon(std::span<const Point> points, bool closed = true);
    void clear();

    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;
    Rectangle getBounds(const Matrix& matrix = {}) const override;

protected:
    void onDrawContextResize() override;

private:
    void createRenderer();

    unsigned _fillColor = 0;
    double _fillAlpha = 1;
    RendererHandle<IPolygonRenderer> _renderer;
};

} // namespace kiv
