/*
 * Splits one packed colour into three channel fractions and clears the context with them, ignoring
 * the matrix and colour transform.
 */
#include "kiv/game/backgrounds/ColorBackground.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "platform/gpu/GpuContext.h"

namespace kiv {

void ColorBackground::configure(const Value& configuration) {
    _color = configuration.get("color", 0U);
}

void ColorBackground::draw(DrawContext3D& drawContext, const Matrix&, const OptionalColorTransform&) {
    // `>>` binds tighter than `&`: 0xFF8000 gives 255, 128 and 0, so 1.0, about 0.5 and 0.
    const auto channel = [this](int shift) { return (_color >> shift & 0xFF) / 255.0; };
    drawContext.context()->clear(channel(16), channel(8), channel(0));
}

} // namespace kiv
