#pragma once

#include "kiv/game/graphics/gpu/PolygonRendererBase.h"

namespace kiv {

/// Polygons of one fixed colour whose points move but whose number and point counts stay as first drawn.
class StaticColorPolygonRenderer final : public PolygonRendererBase {
public:
    explicit StaticColorPolygonRenderer(DrawContext3D& context, unsigned fillColor = 0, double fillAlpha = 1);

    void addPolygon(std::span<const Point> points, bool = true) override { addFill(points); }
    void render(const Matrix& matrix, const OptionalColorTransform& colorTransform = {},
                std::string_view blendMode = NORMAL_BLEND_MODE) override;
    void dispose() override;

private:
    Float4 _fillColor;
    ShaderHandle _shader;
};

} // namespace kiv
