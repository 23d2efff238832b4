#pragma once

#include "kiv/game/IUpdateable.h"
#include "kiv/game/graphics/IDrawable.h"

namespace kiv {

class LevelSceneGraph;

/// A layer behind or in front of all objects of a scene. It is updated after the camera, visible or not.
///
/// It may also be `IConfigurable`, `IInitializable` and `IDisposable`. With its level it is disposed if it
/// can be, and only otherwise deinitialised.
class IBackground : public virtual IUpdateable, public virtual IDrawable {
public:
    bool visible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }

    /// There from before `configure` until the layer has been removed.
    LevelSceneGraph* sceneGraph() const { return _sceneGraph; }
    void setSceneGraph(LevelSceneGraph* sceneGraph) { _sceneGraph = sceneGraph; }

private:
    LevelSceneGraph* _sceneGraph = nullptr;
    bool _visible = true;
};

} // namespace kiv
