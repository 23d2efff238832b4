#pragma once

#include "kiv/game/controllers/MenuControllerBase.h"
#include "kiv/game/models/ILevelModel.h"
#include "platform/system/Timer.h"
#include "tolva/game/events/LevelStatusEvent.h"
#include "tolva/game/levelBehaviors/ILevelStatusBehavior.h"

namespace tolva {

class HUDViewBase;

/// What every heads-up display does: it pauses, shows saves and instructions, and hides a resting pointer.
/// A pause ends it; resuming makes a new one.
class HUDController : public kiv::MenuControllerBase {
public:
    HUDController(std::string id, std::shared_ptr<DisplayObject> view);

    /// Keys: `instructionsDuration` and `mouseHideDelay`, in seconds.
    void configure(const Value& configuration) override;
    /// With `newGame` it shows the instructions.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    /// Makes way for the pause screen.
    void pause();

protected:
    /// The arrow keys belong to the girl here, so they move no focus.
    void onInputAction(kiv::InputEvent& event) override;

    // Overrides call the base first.
    virtual void initLevel(kiv::Level& level);
    /// Removes all of this controller's listeners from the level.
    virtual void deinitLevel(kiv::Level& level);
    virtual void onLevelStatusChanged(const LevelStatusEvent& event);

private:
    void onLevelLoaded();
    void onCheckPointCrossed();
    void onInstructionsTimeUp();
    bool canPause() const;

    void startHidingPointer();
    void stopHidingPointer();
    void onMouseMove();
    void onMouseRested();

    std::shared_ptr<HUDViewBase> _view;
    std::shared_ptr<kiv::ILevelModel> _levelModel;
    std::weak_ptr<kiv::Level> _level;
    std::weak_ptr<ILevelStatusBehavior> _levelStatusBehavior;
    std::optional<Timer> _mouseTimer;
    std::optional<Timer> _instructionsTimer;
    double _mouseHideDelay = 0;
    double _instructionsDuration = 0;
};

} // namespace tolva
