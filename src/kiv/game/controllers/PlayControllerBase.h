#pragma once

#include "kiv/mvc/Controller.h"

namespace kiv {

class ICamera;
class ILevelInputBehavior;
class ILevelModel;
class PlayViewBase;

/// Loads a level when its `PlayViewBase` is ready, then updates and draws it once a frame unless paused.
class PlayControllerBase : public Controller {
public:
    using Controller::Controller;

    /// Keys: `levelID`, and optionally a saved `levelState`.
    void initialize(const Value& state = {}) override;
    /// Unloads the level.
    void deinitialize() override;
    void dispose() override;

    /// Shows the level as it is now, until it is drawn again.
    void draw();

    /// From the world to the pixels of the frame. It moves in whole world units.
    static Matrix viewTransformOf(const ICamera& camera);

protected:
    const std::string& levelID() const { return _levelID; }
    /// Null until the view is ready, and after teardown.
    const std::shared_ptr<ILevelModel>& levelModel() const { return _levelModel; }
    /// Null after teardown.
    const std::shared_ptr<PlayViewBase>& playView() const { return _playView; }
    std::shared_ptr<ILevelInputBehavior> inputBehavior() const { return _inputBehavior.lock(); }

    // Overrides call the base first. The first two run an update, which may change the scene and so tear
    // this controller down: go on only while there is a `levelModel`.
    virtual void onViewInitialized();
    virtual void onViewEnterFrame();
    virtual void onLevelPaused();
    virtual void onLevelResumed();
    /// Whether the update of this frame has ended play here, so that the level is not drawn again.
    virtual bool leavesAfterThisFrame() const { return false; }
    /// For when the level stops being drawn each frame, as before a fade to another scene: if its last frame
    /// went straight into the screen's picture, draws it once more, as it is now, into a frame that stays up.
    void keepLastFrame();

private:
    void startInput();
    /// `eachFrame` when the level will be drawn again in the next frame too.
    void drawLevel(bool eachFrame);
    void onSceneInvalidated() { draw(); }
    void detach();

    std::string _levelID;
    Value _levelState;
    std::shared_ptr<PlayViewBase> _playView;
    std::shared_ptr<ILevelModel> _levelModel;
    std::weak_ptr<ILevelInputBehavior> _inputBehavior;
};

} // namespace kiv
