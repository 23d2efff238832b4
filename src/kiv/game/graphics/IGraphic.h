#pragma once

#include "kiv/IDisposable.h"
#include "kiv/IInitializable.h"
#include "kiv/game/IPersistent.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/graphics/IDrawable.h"
#include "kiv/game/objects/ITransformObject.h"

namespace kiv {

class ISceneGraphObject;

/// One visual part of a game object. Its owner configures it and sets its draw context before `initialize`,
/// and may initialise it again after `deinitialize`.
class IGraphic : public virtual IDrawable,
                 public virtual ITransformObject,
                 public virtual EventDispatcher,
                 public virtual IDisposable,
                 public virtual IInitializable,
                 public virtual IPersistent,
                 public virtual IUpdateable {
public:
    /// The box around what `draw` would cover, in the space that `matrix` maps into.
    virtual Rectangle getBounds(const Matrix& matrix = {}) const = 0;

    /// The key of the graphic within its owner, and of its entry in the owner's state.
    virtual const std::string& id() const = 0;
    virtual void setID(std::string id) = 0;

    /// The owner draws only visible graphics.
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;

    virtual const OptionalColorTransform& colorTransform() const = 0;
    virtual void setColorTransform(const OptionalColorTransform& colorTransform) = 0;

    /// Set and cleared by the owner.
    virtual ISceneGraphObject* parent() const = 0;
    virtual void setParent(ISceneGraphObject* parent) = 0;

    /// Where the graphic's renderers come from.
    virtual const std::shared_ptr<DrawContext3D>& drawContext() const = 0;
    virtual void setDrawContext(std::shared_ptr<DrawContext3D> drawContext) = 0;
};

} // namespace kiv
