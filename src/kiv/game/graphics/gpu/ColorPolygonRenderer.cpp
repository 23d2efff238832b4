/*
 * Turns polygons into coloured triangles, which gather until `clear` and are drawn together by
 * `render`. Colours, alphas and line thickness are read in `addPolygon`, so changing them later
 * affects only polygons added afterwards. Adding also notes whether alpha is needed, for `render`
 * to use when no colour transform applies.
 */
#include "kiv/game/graphics/gpu/ColorPolygonRenderer.h"

#include "kiv/game/graphics/gpu/Drawing3DUtility.h"
#include "kiv/game/graphics/gpu/shaders/PolygonShaders.h"

namespace kiv {
namespace {

/// x, y, red, green, blue and alpha.
constexpr int VERTEX_SIZE = 6;

// Neither end counts: a part at 0 is not added, and one at 1 is opaque.
bool isTranslucent(double alpha) {
    return alpha > 0 && alpha < 1;
}

} // namespace

ColorPolygonRenderer::ColorPolygonRenderer(DrawContext3D& context)
    : PolygonRendererBase(context, VERTEX_SIZE), _shader(context, typeOf<ColorShader>()),
      _colorTransformedShader(context, typeOf<TransformedColorShader>()) {}

void ColorPolygonRenderer::addPolygon(std::span<const Point> points, bool closed) {
    if (points.size() < 2)
        return;
    _usesAlpha = _usesAlpha || isTranslucent(_fillAlpha) || isTranslucent(_lineAlpha);
    if (_fillAlpha > 0)
        addFill(points, Drawing3DUtility::colorToFloatVector(_fillColor, _fillAlpha));
    if (_lineAlpha > 0)
        addOutline(points, closed);
}

void ColorPolygonRenderer::addOutline(std::span<const Point> points, bool closed) {
    const Float4 color = Drawing3DUtility::colorToFloatVector(_lineColor, _lineAlpha);
    // Closed, the first edge runs from the last point to the first; open, the first point meets
    // itself and is skipped.
    Point from = closed ? points.back() : points.front();
    for (const Point to : points) {
        if (to == from)
            continue;
        // Half the thickness, at right angles to the edge: from (0, 0) to (10, 0) with thickness 2
        // it is (0, 1).
        const Point side = Point{from.y - to.y, to.x - from.x}.normalized(_lineThickness / 2);
        addQuad({from + side, from - side, to - side, to + side}, color);
        from = to;
    }
}

void ColorPolygonRenderer::clear() {
    PolygonRendererBase::clear();
    _usesAlpha = false;
}

void ColorPolygonRenderer::render(const Matrix& matrix, const OptionalColorTransform& colorTransform,
                                  std::string_view) {
    if (triangleCount() == 0)
        return;

    if (colorTransform && !colorTransform->isNeutral()) {
        const auto tint = Drawing3DUtility::colorTransformToFloatVectors(*colorTransform);
        // The transform can make opaque vertices translucent, so `_usesAlpha` is not enough here.
        GpuContext& gpu = bind(_colorTransformedShader, matrix, true);
        gpu.setConstant(TransformedColorShader::COLOR_OFFSETS, tint.offsets);
        gpu.setConstant(TransformedColorShader::COLOR_MULTIPLIERS, tint.multipliers);
    } else {
        bind(_shader, matrix, _usesAlpha);
    }
    drawTriangles();
}

void ColorPolygonRenderer::dispose() {
    _shader.reset();
    _colorTransformedShader.reset();
    PolygonRendererBase::dispose();
}

} // namespace kiv
