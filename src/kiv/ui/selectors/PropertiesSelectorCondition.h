#pragma once

#include "kiv/IDisposable.h"
#include "kiv/ui/selectors/IControlSelectorCondition.h"

namespace kiv {

/// Passes while the control's properties have the wanted values. It announces no change.
/// Flags, numbers and texts compare across their kinds: 1 equals both "1" and true.
class PropertiesSelectorCondition final : public IControlSelectorCondition, public IDisposable {
public:
    explicit PropertiesSelectorCondition(const std::shared_ptr<DisplayObject>& control = nullptr,
                                         ValueMap properties = {})
        : _control(control), _properties(std::move(properties)) {}

    bool conditionPassed() const override;
    void dispose() override;

private:
    std::weak_ptr<DisplayObject> _control;
    ValueMap _properties;
};

} // namespace kiv
