#pragma once

#include "kiv/game/IUpdateable.h"

namespace kiv {

class LevelSceneGraph;

/// Decides which rectangle of the world is on screen. It is updated after all objects of the scene.
///
/// A camera may also be `IConfigurable`, `IInitializable`, `IDisposable` and an `EventDispatcher`.
class ICamera : public virtual IUpdateable {
public:
    /// Puts the view port on the target at once, without easing.
    virtual void reposition() = 0;

    /// In world units. The camera moves it, and the level model sizes it to the screen.
    const Rectangle& viewPort() const { return _viewPort; }
    void setViewPort(const Rectangle& viewPort) { _viewPort = viewPort; }
    void setViewPortPosition(Point corner) {
        _viewPort = {corner.x, corner.y, _viewPort.width, _viewPort.height};
    }
    void setViewPortSize(Point size) { _viewPort = {_viewPort.x, _viewPort.y, size.x, size.y}; }

    /// What the view port is held inside.
    const Rectangle& levelBounds() const { return _levelBounds; }
    void setLevelBounds(const Rectangle& levelBounds) { _levelBounds = levelBounds; }

    /// Screen pixels per world unit.
    double zoom() const { return _zoom; }
    void setZoom(double zoom) { _zoom = zoom; }

    LevelSceneGraph* sceneGraph() const { return _sceneGraph.lock().get(); }
    void setSceneGraph(const std::shared_ptr<LevelSceneGraph>& sceneGraph) { _sceneGraph = sceneGraph; }

private:
    Rectangle _viewPort;
    Rectangle _levelBounds;
    double _zoom = 1;
    /// Weak, because a camera that was swapped out may outlive the graph.
    std::weak_ptr<LevelSceneGraph> _sceneGraph;
};

} // namespace kiv
