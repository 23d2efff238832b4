#pragma once

#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"
#include "kiv/game/levels/behaviors/input/ILevelInputBehavior.h"

#include <map>

namespace platform {
class KeyboardEvent;
class MouseEvent;
class Stage;
} // namespace platform

namespace kiv {

class InputControlScheme;
class ValueEvent;

/// Follows the control scheme that the input settings choose, or else the first that is configured.
class LevelInputBehavior final : public LevelBehaviorBase, public virtual ILevelInputBehavior {
public:
    using LevelBehaviorBase::LevelBehaviorBase;

    void activate(const Value& state = {}) override;
    void deactivate() override;

    bool isMonitoring() const { return !_target.expired(); }
    void startMonitoring(DisplayObject& target) override;
    void stopMonitoring() override;

    bool actionIsActive(int action) const override;
    bool actionExists(int action) const override;
    std::optional<Point> getActionPosition(int action) const override;

    /// Chooses the scheme again, and restarts any monitoring with it.
    void updateControlScheme();
    /// Announces the end of every active action.
    void clearActiveActions();

private:
    void listenToPointer(DisplayObject& target);
    void stopListeningToPointer();
    Point pointerPosition() const;
    /// What is left of the action's count.
    int release(int action);
    void announce(Event&& event);

    void onSettingChanged(ValueEvent& event);
    void onKeyDown(KeyboardEvent& event);
    void onKeyUp(KeyboardEvent& event);
    void onPointerDown();
    void onPointerUp();
    void onPointerMove(MouseEvent& event);

    std::shared_ptr<const InputControlScheme> _controlScheme;
    std::weak_ptr<DisplayObject> _target;
    /// Kept apart from the target, which may leave the stage before monitoring stops.
    std::weak_ptr<Stage> _stage;
    bool _pointerIsDown = false;
    /// How many keys and pointers hold each action.
    std::map<int, int> _activationCounts;
};

} // namespace kiv
