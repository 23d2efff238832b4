#pragma once

#include "kiv/game/input/KeyboardInputModel.h"

namespace kiv {

/// The application's input model: keys, and the application gaining or losing the focus.
class MenuInputModel : public KeyboardInputModel {
public:
    /// Also reads `activateAction` and `deactivateAction`, each optional.
    void configure(const Value& configuration) override;
    void startMonitoring(DisplayObject& target) override;
    void stopMonitoring() override;

private:
    void onActivate();
    void onDeactivate();

    int _activateAction = 0;
    int _deactivateAction = 0;
};

} // namespace kiv
