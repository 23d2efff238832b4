#pragma once

#include "kiv/IDisposable.h"
#include "kiv/IInitializable.h"
#include "kiv/game/IPersistent.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/objects/ITransformObject.h"

namespace kiv {

/// The base of graphics and scene objects. Its matrix rotates, then scales along the parent's axes, then
/// translates, and is rebuilt only when it is needed after a change.
class TransformObject : public virtual ITransformObject,
                        public virtual EventDispatcher,
                        public virtual IDisposable,
                        public virtual IInitializable,
                        public virtual IPersistent,
                        public virtual IUpdateable {
public:
    double x() const final { return _position.x; }
    double y() const final { return _position.y; }
    double scaleX() const final { return _scale.x; }
    double scaleY() const final { return _scale.y; }
    double rotation() const final { return _rotation; }

    void setX(double x) override { change(_position.x, x); }
    void setY(double y) override { change(_position.y, y); }
    void setScaleX(double scaleX) override { change(_scale.x, scaleX); }
    void setScaleY(double scaleY) override { change(_scale.y, scaleY); }
    void setRotation(double rotation) override { change(_rotation, rotation); }

    const Matrix& transform() const;
    void updateTransform() const;

    /// Goes back to the origin, unscaled and unrotated, and then applies the state's transform.
    void initialize(const Value& state = {}) override;
    void deinitialize() override {}
    void update(double frameTime) override;
    /// Drops every listener.
    void dispose() override;

    /// A new map of `position`, `rotation` and `scale`, to which subclasses add their keys.
    Value getState() const override;
    void restoreState(const Value& state) override;
    /// Applies those of the three keys that are present.
    void restoreTransform(const Value& state);

private:
    void change(double& component, double value) {
        _transformDirty = true;
        component = value;
    }

    Point _position;
    Point _scale{1, 1};
    double _rotation = 0;
    mutable Matrix _transform;
    mutable bool _transformDirty = false;
};

} // namespace kiv
