/*
 * Decides how each drawing reaches the target bitmap: as a kept raster blended in, painted
 * directly by cairo, or through a temporary layer that is recoloured and then blended. A second
 * mode has no target and collects the rasters in a list instead. Both modes start from `paint`,
 * and `paintDrawing` makes the choice, so a change to its conditions must keep the two in step.
 */
#include "platform/display/BitmapPainter.h"

#include "platform/core/Numbers.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Blending.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Pixel.h"
#include "platform/display/Raster.h"

namespace platform {

namespace {

constexpr int MAX_RASTER_SIDE = 8192;
constexpr double FAR = 1e9;
// The viewport while preparing, so wide that clipping a layer to it cuts nothing off in practice.
const Rectangle EVERYWHERE{-FAR, -FAR, 2 * FAR, 2 * FAR};

bool isMoving(const DisplayObject& object) {
    const auto* clip = as<const MovieClip>(&object);
    return clip && clip->totalFrames() > 1;
}

void recolor(BitmapData& bitmap, const ColorTransform& transform) {
    for (std::uint32_t& pixel : bitmap.editPixels()) {
        // Empty pixels stay empty, so an alpha offset does not fill the area around the drawing.
        if (pixel == 0)
            continue;
        const std::uint32_t color = unpremultiplied(pixel);
        // Works on colours that are not premultiplied. The added half rounds, as the conversion
        // drops the fraction: 200 with multiplier 0.5 and offset 10 gives 110.5, stored as 110.
        const auto channel = [&](int shift, double multiplier, double offset) {
            return toUint32(std::clamp((color >> shift & 0xFF) * multiplier + offset + 0.5, 0.0, 255.0))
                   << shift;
        };
        pixel = premultiplied(channel(24, transform.alphaMultiplier, transform.alphaOffset) |
                              channel(16, transform.redMultiplier, transform.redOffset) |
                              channel(8, transform.greenMultiplier, transform.greenOffset) |
                              channel(0, transform.blueMultiplier, transform.blueOffset));
    }
}

} // namespace

BitmapPainter::BitmapPainter(BitmapData& target, bool keepsRasters)
    : _target(&target), _viewport(target.rect()), _keepsRasters(keepsRasters) {}

BitmapPainter::BitmapPainter(Rasters& prepared)
    : _target(nullptr), _viewport(EVERYWHERE), _keepsRasters(true), _prepared(&prepared) {}

Canvas& BitmapPainter::canvas() {
    if (!_canvas)
        _canvas.emplace(*_target);
    return *_canvas;
}

void BitmapPainter::draw(const DisplayObject& object, const Matrix& matrix, const ColorTransform& color) {
    paint(object, {matrix, color, isMoving(object)});
}

BitmapPainter::Rasters BitmapPainter::prepare(const DisplayObject& object, const Matrix& matrix) {
    Rasters prepared;
    BitmapPainter(prepared).paint(object, {matrix, {}, isMoving(object)});
    return prepared;
}

void BitmapPainter::paintDrawing(const Drawing& drawing, const State& state) {
    const double alpha = state.color.alphaMultiplier;
    // `blendBitmap` can apply an opacity up to 1 but no other colour change, so a kept raster
    // serves only when the transform is neutral apart from such an alpha.
    if (_keepsRasters && drawing.isCostly() && alpha <= 1 &&
        state.color == ColorTransform{.alphaMultiplier = alpha}) {
        const auto fit = state.moving ? RasterPlan::Fit::Resampled : RasterPlan::Fit::Exact;
        const RasterPlan plan(drawing, state.matrix, fit, MAX_RASTER_SIDE);
        if (!_prepared)
            blendBitmap(*_target, *plan.rasterize(drawing), plan.placement, alpha);
        else if (auto raster = plan.prepare(drawing))
            _prepared->push_back(std::move(raster));
    } else if (_prepared) {
        // Cairo paints the rest at once, but the drawing in a layer may have a raster.
        if (!state.color.isNeutral())
            paintDrawing(drawing, inLayer(state, layerArea(drawing, state)));
    } else if (state.color.isNeutral()) {
        canvas().paint(drawing, state.matrix);
    } else {
        paintThroughLayer(drawing, state);
    }
}

// Clipping to the viewport keeps the layer no larger than the part that can be seen.
Rectangle BitmapPainter::layerArea(const Drawing& drawing, const State& state) const {
    return enclosingPixels(state.matrix.transformBounds(drawing.bounds())).intersection(_viewport);
}

// Moves the area's corner to the layer's origin: with an area at (30, 40), that point lands on (0,
// 0). The colour is left neutral because `recolor` applies it to the finished layer; passing it on
// would apply it twice and nest layers without end.
Painter::State BitmapPainter::inLayer(const State& state, const Rectangle& area) {
    return {Matrix(state.matrix).translate(-area.x, -area.y), {}, state.moving};
}

void BitmapPainter::paintThroughLayer(const Drawing& drawing, const State& state) {
    const Rectangle area = layerArea(drawing, state);
    BitmapData layer(toInt32(area.width), toInt32(area.height));
    BitmapPainter(layer).paintDrawing(drawing, inLayer(state, area));
    recolor(layer, state.color);
    // Undoes the shift of `inLayer`, so the layer lands where the drawing belongs.
    canvas().blend(layer, Matrix().translate(area.x, area.y));
}

} // namespace platform
