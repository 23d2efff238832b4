#pragma once

#include "kiv/game/input/IInputModel.h"
#include "kiv/mvc/Controller.h"

namespace kiv {

/// The base of menu controllers: it lets the menu actions move the focus and click the focused control.
/// The registry must hold an `IInputModel`.
class MenuControllerBase : public Controller {
public:
    using Controller::Controller;

    /// Null unless the controller is running.
    const std::shared_ptr<IInputModel>& inputModel() const { return _inputModel; }

    bool inputEnabled() const { return _inputEnabled; }
    /// Switches both the menu actions and the view's pointer input.
    void setInputEnabled(bool enabled);

    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void dispose() override;

protected:
    /// An override that keeps focus movement and clicking calls this first.
    virtual void onInputAction(InputEvent& event);

private:
    void listenForActions(bool listening);
    void releaseInputModel();
    void clickFocusedControl() const;

    std::shared_ptr<IInputModel> _inputModel;
    bool _inputEnabled = false;
};

} // namespace kiv
