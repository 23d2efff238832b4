#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/backgrounds/IBackground.h"

namespace kiv {

/// Wipes the whole frame with one colour, so it belongs first in a level's list.
class ColorBackground : public virtual IBackground, public virtual IConfigurable {
public:
    /// 0xRRGGBB.
    unsigned color() const { return _color; }
    void setColor(unsigned color) { _color = color; }

    /// Key: `color`.
    void configure(const Value& configuration) override;
    void update(double) override {}
    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;

private:
    unsigned _color = 0;
};

} // namespace kiv
