#pragma once

#include "kiv/game/graphics/gpu/PolygonRendererBase.h"
#include "kiv/game/graphics/renderers/IColorPolygonRenderer.h"

namespace kiv {

/// Polygons with their colours baked into the vertices. An outline is a row of rectangles centred on the
/// edges, without joins or caps.
class ColorPolygonRenderer final : public PolygonRendererBase, public virtual IColorPolygonRenderer {
public:
    explicit ColorPolygonRenderer(DrawContext3D& context);

    unsigned fillColor() const override { return _fillColor; }
    double fillAlpha() const override { return _fillAlpha; }
    unsigned lineColor() const override { return _lineColor; }
    double lineAlpha() const override { return _lineAlpha; }
    double lineThickness() const override { return _lineThickness; }

    void setFillColor(unsigned color) override { _fillColor = color; }
    void setFillAlpha(double alpha) override { _fillAlpha = alpha; }
    void setLineColor(unsigned color) override { _lineColor = color; }
    void setLineAlpha(double alpha) override { _lineAlpha = alpha; }
    void setLineThickness(double thickness) override { _lineThickness = thickness; }

    void addPolygon(std::span<const Point> points, bool closed = true) override;
    void clear() override;
    void render(const Matrix& matrix, const OptionalColorTransform& colorTransform = {},
                std::string_view blendMode = NORMAL_BLEND_MODE) override;
    void dispose() override;

private:
    void addOutline(std::span<const Point> points, bool closed);

    unsigned _fillColor = 0;
    double _fillAlpha = 1;
    unsigned _lineColor = 0;
    double _lineAlpha = 0;
    double _lineThickness = 0;
    /// Whether a translucent polygon was added since the last `clear`.
    bool _usesAlpha = false;
    ShaderHandle _shader;
    ShaderHandle _colorTransformedShader;
};

} // namespace kiv
