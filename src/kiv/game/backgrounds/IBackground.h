#pragma once

#include "kiv/game/IUpdateable.h"
#include "kiv/game/backgrounds/CoveredRows.h"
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

    /// In world units: how far a layer that fills the view reaches beyond its sides. The view matrix rounds
    /// the view's corner to whole units, which shifts the screen by up to half of one against the view port.
    static constexpr double VIEW_MARGIN = 1;

    /// Adds the rows that the coming draw will paint opaque across the whole view, if the layer knows them.
    /// Layers behind it may then leave those rows out, which saves the work of filling them twice.
    virtual void addOpaqueRows(CoveredRows&) const {}
    /// What the layers in front of this one paint over in the frame being drawn. The scene graph sets it
    /// before each draw; drawing the hidden rows anyway does no harm.
    const CoveredRows& hiddenRows() const { return _hiddenRows; }
    void setHiddenRows(const CoveredRows& rows) { _hiddenRows = rows; }

private:
    LevelSceneGraph* _sceneGraph = nullptr;
    bool _visible = true;
    CoveredRows _hiddenRows;
};

} // namespace kiv
