#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/graphics/GraphicBase.h"
#include "kiv/game/graphics/PointBounds.h"
#include "kiv/game/graphics/RendererHandle.h"

namespace kiv {

/// Filled convex polygons and outlines. Its owner adds them, and again when it sends `Event::RESIZE`.
/// Each colour property holds for the polygons added after it was set.
class PolygonGraphic : public GraphicBase, public virtual IConfigurable {
public:
    /// The five colour properties are its keys; every `initialize` returns to their values.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    unsigned fillColor() const { return _style.fillColor; }
    double fillAlpha() const { return _style.fillAlpha; }
    unsigned lineColor() const { return _style.lineColor; }
    double lineAlpha() const { return _style.lineAlpha; }
    double lineThickness() const { return _style.lineThickness; }

    void setFillColor(unsigned color) { _style.fillColor = color; }
    void setFillAlpha(double alpha) { _style.fillAlpha = alpha; }
    void setLineColor(unsigned color) { _style.lineColor = color; }
    void setLineAlpha(double alpha) { _style.lineAlpha = alpha; }
    void setLineThickness(double thickness) { _style.lineThickness = thickness; }

    void addPolygon(std::span<const Point> points, bool closed = true);
    void clear();

    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;
    /// Leaves out the thickness of the outlines.
    Rectangle getBounds(const Matrix& matrix = {}) const override;

protected:
    void onDrawContextResize() override;

private:
    struct Style {
        unsigned fillColor = 0;
        double fillAlpha = 1;
        unsigned lineColor = 0;
        double lineAlpha = 0;
        double lineThickness = 0;
    };

    void createRenderer();

    Style _defaultStyle;
    Style _style;
    PointBounds _vertexBounds;
    RendererHandle<IColorPolygonRenderer> _renderer;
};

} // namespace kiv
