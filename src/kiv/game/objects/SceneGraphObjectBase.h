#pragma once

#include "kiv/game/objects/ISceneGraphObject.h"
#include "kiv/game/objects/TransformObject.h"

namespace kiv {

class LevelSceneGraph;

/// The base of game objects and effects. The scene graph owns and pools them, so whoever remembers one
/// beyond the current call keeps a `SceneRef`.
class SceneGraphObjectBase : public TransformObject, public virtual ISceneGraphObject {
public:
    bool visible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }

    /// Higher depths update later and draw in front. It counts at the moment of insertion.
    int depth() const { return _depth; }
    void setDepth(int depth) { _depth = depth; }

    /// Null while the object is out of the scene.
    LevelSceneGraph* sceneGraph() const { return _sceneGraph; }
    /// Goes up each time the object leaves the scene, and so tells its lives apart.
    unsigned generation() const { return _generation; }

    void initialize(const Value& state = {}) override;
    void dispose() override;

    /// Adds `visible` to the transform's keys.
    Value getState() const override;
    void restoreState(const Value& state) override;

    /// An error unless a subclass overrides it.
    Rectangle getBounds(const Matrix& matrix = {}) const override;
    void draw(DrawContext3D&, const Matrix& = {}, const OptionalColorTransform& = {}) override {}

protected:
    /// From the object's space, shifted by `offset`, to the space that the parent's matrix maps into.
    Matrix worldTransform(const Matrix& parentMatrix, Point offset = {}) const;

    /// The box around the bounds of all parts, or a point at the object's origin when there are none.
    template <class Parts, class BoundsOf>
    Rectangle boundsOfParts(const Parts& parts, const Matrix& parentMatrix, BoundsOf boundsOf) const {
        const Matrix world = worldTransform(parentMatrix);
        std::optional<Rectangle> bounds;
        for (const auto& part : parts) {
            const Rectangle partBounds = boundsOf(*part, world);
            bounds = bounds ? cover(*bounds, partBounds) : partBounds;
        }
        return bounds.value_or(Rectangle{world.tx, world.ty});
    }

private:
    friend class LevelSceneGraph;

    static Rectangle cover(Rectangle first, const Rectangle& second);
    void leaveScene();

    LevelSceneGraph* _sceneGraph = nullptr;
    unsigned _generation = 0;
    int _depth = 0;
    bool _visible = true;
};

} // namespace kiv
