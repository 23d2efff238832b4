/*
 * Walks an object's own drawing and then its parts, combining matrix, colour and movement on the
 * way down. An object with filters is first painted into a bitmap layer, which then goes to
 * `paintDrawing` like any other drawing.
 */
#include "platform/display/Painter.h"

#include "platform/core/Numbers.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/BitmapPainter.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Raster.h"

namespace platform {

void Painter::paint(const DisplayObject& object, const State& state) {
    if (state.color.alphaMultiplier <= 0 && state.color.alphaOffset <= 0)
        return;
    if (object.filters().empty())
        paintContent(object, state);
    else
        paintFiltered(object, state);
}

void Painter::paintContent(const DisplayObject& object, const State& state) {
    if (const Drawing* drawing = object.drawing(); drawing && !drawing->bounds().isEmpty()) {
        const Rectangle shown = state.matrix.transformBounds(drawing->bounds());
        // Culls this drawing alone, as parts may lie outside its bounds. A size that is infinite
        // or not a number is skipped too.
        if (std::isfinite(shown.width + shown.height) && shown.intersects(viewport()))
            paintDrawing(*drawing, state);
    }
    for (const auto& part : object.parts()) {
        if (part->visible())
            paint(*part, {part->matrix().then(state.matrix), part->colorTransform().then(state.color),
                          state.moving || part->_movedByTimeline});
    }
}

void Painter::paintFiltered(const DisplayObject& object, const State& state) {
    double margin = 0;
    // Margins add up because each filter works on the result of the one before: 4 and 6 need 10.
    for (const auto& filter : object.filters())
        margin += std::max(filter->margin(), 0);
    const Rectangle area = enclosingPixels(object.boundsUnder(state.matrix))
                               .inflated(margin, margin)
                               .intersection(viewport().inflated(margin, margin));
    if (area.isEmpty())
        return;

    BitmapData layer(toInt32(area.width), toInt32(area.height));
    // Calls `paintContent`, since `paint` would meet the filters again. The colour stays neutral
    // here and is applied once, to the filtered layer.
    BitmapPainter(layer).paintContent(object,
                                      {Matrix(state.matrix).translate(-area.x, -area.y), {}, state.moving});
    for (const auto& filter : object.filters())
        filter->apply(layer);
    paintDrawing(layer, {Matrix().translate(area.x, area.y), state.color});
}

} // namespace platform
