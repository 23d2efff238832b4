#pragma once

#include "tolva/controllers/HUDController.h"

namespace tolva {

class PlayerMovementBehavior;

namespace touchscreen {

class HUDView;

/// Steers the girl by the on-screen buttons: under fingers on a touch screen, else under the pointer.
class HUDController final : public tolva::HUDController {
public:
    HUDController(std::string id, std::shared_ptr<DisplayObject> view);

    /// Also reads `playerObjectID`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

protected:
    void initLevel(kiv::Level& level) override;
    void onLevelStatusChanged(const LevelStatusEvent& event) override;

private:
    void connectFingers();
    void connectPointer();

    /// The flag of the move button whose listener is being called.
    bool& moveFlagOf(const Event& event);
    void holdMoveButton(const Event& event) { moveFlagOf(event) = true; }
    void releaseMoveButton(const Event& event) { moveFlagOf(event) = false; }
    void onJumpPressed() { _jumpButtonClicked = true; }
    void onPointerDown() { _pointerDown = true; }
    void onPointerUp();
    void onPointerRollOver(const Event& event) { moveFlagOf(event) = _pointerDown; }

    void onLevelUpdating();
    void onLevelEndingComplete();

    std::shared_ptr<HUDView> _hudView;
    std::string _playerObjectID;
    std::weak_ptr<PlayerMovementBehavior> _playerMovementBehavior;
    bool _moveLeftButtonDown = false;
    bool _moveRightButtonDown = false;
    /// Lasts until the next level update, so that the shortest tap counts.
    bool _jumpButtonClicked = false;
    bool _pointerDown = false;
};

} // namespace touchscreen

} // namespace tolva
