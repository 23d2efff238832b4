/*
 * Draws polygons in one colour that reaches the shader as a constant, so a vertex holds nothing
 * but its position. Each draw works out the tinted colour afresh from the stored fill, so tints do
 * not add up from one draw to the next.
 */
#include "kiv/game/graphics/gpu/StaticColorPolygonRenderer.h"

#include "kiv/game/graphics/gpu/Drawing3DUtility.h"
#include "kiv/game/graphics/gpu/shaders/PolygonShaders.h"

namespace kiv {
namespace {

/// Only x and y.
constexpr int VERTEX_SIZE = 2;

// An offset is divided by 255 to suit channels in which 1 is full: an offset of 255 adds 1, after
// the multiplier has been applied.
Float4 tinted(const Float4& color, const ColorTransform& tint) {
    return Drawing3DUtility::toFloatVector({color[0] * tint.redMultiplier + tint.redOffset / 255,
                                            color[1] * tint.greenMultiplier + tint.greenOffset / 255,
                                            color[2] * tint.blueMultiplier + tint.blueOffset / 255,
                                            color[3] * tint.alphaMultiplier + tint.alphaOffset / 255});
}

} // namespace

StaticColorPolygonRenderer::StaticColorPolygonRenderer(DrawContext3D& context, unsigned fillColor,
                                                       double fillAlpha)
    : PolygonRendererBase(context, VERTEX_SIZE, true),
      _fillColor(Drawing3DUtility::colorToFloatVector(fillColor, fillAlpha)),
      _shader(context, typeOf<StaticColorShader>()) {}

void StaticColorPolygonRenderer::render(const Matrix& matrix, const OptionalColorTransform& colorTransform,
                                        std::string_view) {
    const Float4 color = colorTransform ? tinted(_fillColor, *colorTransform) : _fillColor;
    const float alpha = color[3];
    // Tested after the tint, which can bring a visible fill down to an alpha of 0.
    if (triangleCount() == 0 || alpha <= 0)
        return;

    // The flag is false only for an alpha of exactly 1; a fill alpha of 1 with a multiplier of 0.5
    // gives 0.5, and so true.
    bind(_shader, matrix, alpha != 1).setConstant(StaticColorShader::COLOR, color);
    drawTriangles();
}

void StaticColorPolygonRenderer::dispose() {
    _shader.reset();
    PolygonRendererBase::dispose();
}

} // namespace kiv
