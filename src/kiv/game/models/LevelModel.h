#pragma once

#include "kiv/IInitializable.h"
#include "kiv/game/models/ILevelModel.h"

namespace kiv {

/// Builds levels from the registry's `ILevelSetupModel`, and keeps their cameras fitted to the screen.
class LevelModel final : public virtual ILevelModel, public virtual IInitializable {
public:
    void initialize(const Value& state = {}) override;
    /// Unloads a level that is still there when the application ends.
    void deinitialize() override { unloadLevel(); }

    const std::shared_ptr<Level>& currentLevel() const override { return _currentLevel; }
    double frameTime() const override { return _frameTime; }
    bool paused() const override { return _paused; }
    void setPaused(bool paused) override;

    void loadLevel(const LevelSetup& setup, std::shared_ptr<DrawContext3D> drawContext,
                   const Value& savedState = {}) override;
    void unloadLevel() override;
    void update() override;

    /// Gives the camera the draw context's scale and size.
    void updateViewport();

private:
    /// False when a listener takes over the creation of the placed objects.
    bool announceLoadingObjects(Level& level);
    void createObjects(const LevelSetup& setup, Level& level);
    void onDrawContextResize();

    std::shared_ptr<Level> _currentLevel;
    double _frameTime = 0;
    bool _paused = true;
};

} // namespace kiv
