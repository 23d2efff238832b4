#pragma once

#include "kiv/IDisposable.h"
#include "kiv/ui/selectors/IControlSelectorCondition.h"
#include "platform/display/InteractiveObject.h"

namespace kiv {

/// Passes while an interactive control takes no pointer input. It announces no change.
class DisabledSelectorCondition final : public IControlSelectorCondition, public IDisposable {
public:
    explicit DisabledSelectorCondition(const std::shared_ptr<DisplayObject>& control = nullptr)
        : _control(as<InteractiveObject>(control)) {}

    bool conditionPassed() const override {
        const auto control = _control.lock();
        return control && !control->mouseEnabled();
    }

    void dispose() override { _control.reset(); }

private:
    std::weak_ptr<InteractiveObject> _control;
};

} // namespace kiv
