/*
 * Maps boxes and matrices for the GPU renderers that derive from this class.
 */
#include "kiv/game/graphics/gpu/RendererBase.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/Drawing3DUtility.h"
#include "kiv/game/objects/SceneGraphUtility.h"

namespace kiv {

Rectangle RendererBase::mapBounds(const Rectangle& bounds, const Matrix& matrix) {
    return SceneGraphUtility::isTranslation(matrix) ? bounds.translated({matrix.tx, matrix.ty})
                                                    : matrix.transformBounds(bounds);
}

// Reads the context without a check, so it may not be called after `dispose`.
Matrix3D RendererBase::toClipSpace(const Matrix& matrix) const {
    return Drawing3DUtility::matrixTo3D(matrix).then(_context->renderTransform());
}

} // namespace kiv
