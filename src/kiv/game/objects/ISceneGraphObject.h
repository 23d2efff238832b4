#pragma once

#include "kiv/game/graphics/IDrawable.h"
#include "kiv/game/objects/ITransformObject.h"

namespace kiv {

/// What a level's scene graph holds.
class ISceneGraphObject : public virtual ITransformObject,
                          public virtual IDrawable,
                          public virtual EventDispatcher {
public:
    /// The box around what `draw` would cover, in the space that `matrix` maps into.
    virtual Rectangle getBounds(const Matrix& matrix = {}) const = 0;
};

} // namespace kiv
