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

void recolor(BitmapData& bitmap, const ColorTransform& transform) {
    for (std::uint32_t& pixel : bitmap.editPixels()) {
        if (pixel == 0)
            continue;
        const std::uint32_t color = unpremultiplied(pixel);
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
    : _target(target), _viewport(target.rect()), _keepsRasters(keepsRasters) {}

Canvas& BitmapPainter::canvas() {
    if (!_canvas)
        _canvas.emplace(_target);
    return *_canvas;
}

void BitmapPainter::draw(const DisplayObject& object, const Matrix& matrix, const ColorTransform& color) {
    const auto* clip = as<const MovieClip>(&object);
    paint(object, {matrix, color, clip && clip->totalFrames() > 1});
}

void BitmapPainter::paintDrawing(const Drawing& drawing, const State& state) {
    const double alpha = state.color.alphaMultiplier;
    if (_keepsRasters && drawing.isCostly() && alpha <= 1 &&
        state.color == ColorTransform{.alphaMultiplier = alpha}) {
        const auto fit = state.moving ? RasterPlan::Fit::Resampled : RasterPlan::Fit::Exact;
        const RasterPlan plan(drawing, state.matrix, fit, MAX_RASTER_SIDE);
        blendBitmap(_target, *plan.rasterize(drawing), plan.placement, alpha);
    } else if (state.color.isNeutral()) {
        canvas().paint(drawing, state.matrix);
    } else {
        paintThroughLayer(drawing, state);
    }
}

void BitmapPainter::paintThroughLayer(const Drawing& drawing, const State& state) {
    const Rectangle area =
        enclosingPixels(state.matrix.transformBounds(drawing.bounds())).intersection(_viewport);
    BitmapData layer(toInt32(area.width), toInt32(area.height));
    BitmapPainter(layer).paintDrawing(drawing,
                                      {Matrix(state.matrix).translate(-area.x, -area.y), {}, state.moving});
    recolor(layer, state.color);
    canvas().blend(layer, Matrix().translate(area.x, area.y));
}

} // namespace platform
