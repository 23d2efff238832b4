#pragma once

#include "kiv/game/controllers/PlayControllerBase.h"
#include "kiv/game/input/IInputModel.h"
#include "kiv/game/input/InputEvent.h"
#include "tolva/game/events/LevelStatusEvent.h"
#include "tolva/game/levelBehaviors/ILevelStatusBehavior.h"

namespace tolva {

/// Runs the level and acts on its outcome: a death reloads it, a win is recorded, and the end leads back
/// to the main menu. It also silences the game while the application is in the background.
class PlayController : public kiv::PlayControllerBase {
public:
    using PlayControllerBase::PlayControllerBase;

    /// Without a `levelID` it plays the default level.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

protected:
    void onViewInitialized() override;
    void onViewEnterFrame() override;
    bool leavesAfterThisFrame() const override;
    virtual void onInputAction(kiv::InputEvent& event);

private:
    void onLevelStatusChanged(const LevelStatusEvent& event);
    void onLevelEndingComplete();
    void saveDeath();
    /// Hands the draw context on to that scene's play view.
    void leaveFor(const std::string& sceneID);

    std::weak_ptr<ILevelStatusBehavior> _statusBehavior;
    std::shared_ptr<kiv::IInputModel> _inputModel;
};

} // namespace tolva
