#pragma once

#include "kiv/game/graphics/DrawTypes.h"

namespace kiv {

class IGraphic;
struct GraphicSetup;

/// What every drawable of a scene has in common.
class SceneGraphUtility {
public:
    SceneGraphUtility() = delete;

    /// A configured graphic, still without its id and draw context and not initialised.
    static std::shared_ptr<IGraphic> createGraphic(const GraphicSetup& setup);

    /// Maps a point p to parent(own(p + offset)).
    static Matrix getConcatenatedTransform(const Matrix& parent, const Matrix& own, Point offset = {}) {
        if (isTranslation(own) && isTranslation(parent))
            return {.tx = parent.tx + offset.x + own.tx, .ty = parent.ty + offset.y + own.ty};
        return Matrix{.tx = offset.x, .ty = offset.y}.then(own).then(parent);
    }

    /// Applies `own` first and `parent` to its outcome.
    static OptionalColorTransform getConcatenatedColorTransform(const OptionalColorTransform& parent,
                                                                const OptionalColorTransform& own) {
        if (!parent || parent->isNeutral())
            return own;
        if (!own || own->isNeutral())
            return parent;
        return own->then(*parent);
    }

    static bool isTranslation(const Matrix& matrix) {
        return matrix.a == 1 && matrix.b == 0 && matrix.c == 0 && matrix.d == 1;
    }
};

} // namespace kiv
