#pragma once

#include "kiv/mvc/IModel.h"

namespace kiv {

class DrawContext3D;
class Level;
struct LevelSetup;

/// Owns the running level. Sends `PauseEvent`, and each `LevelEvent` after the level has sent it.
class ILevelModel : public virtual IModel, public virtual EventDispatcher {
public:
    /// There from before the level's behaviours start until they have all stopped; otherwise null.
    virtual const std::shared_ptr<Level>& currentLevel() const = 0;
    /// The seconds of one update.
    virtual double frameTime() const = 0;

    /// Only a flag: whoever calls `update` stops doing so. It starts set, and loading a level clears it.
    virtual bool paused() const = 0;
    virtual void setPaused(bool paused) = 0;

    /// Unloads the current level first. The keys of a saved state replace those of the initial state.
    virtual void loadLevel(const LevelSetup& setup, std::shared_ptr<DrawContext3D> drawContext,
                           const Value& savedState = {}) = 0;
    /// May be called from inside `update`.
    virtual void unloadLevel() = 0;
    /// One step of `frameTime`.
    virtual void update() = 0;
};

} // namespace kiv
