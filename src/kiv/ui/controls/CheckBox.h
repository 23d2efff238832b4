#pragma once

#include "kiv/ui/controls/Button.h"

namespace kiv {

/// A button that a click switches on and off, after which it sends `Event::CHANGE`.
///
/// Its artwork adds "upCheckedState" and may add "overCheckedState", "downCheckedState" and
/// "disabledCheckedState".
class CheckBox : public Button {
public:
    explicit CheckBox(const Symbol& symbol) : Button(symbol) {}
    explicit CheckBox(const std::vector<std::shared_ptr<DisplayObject>>& artwork) : Button(artwork) {}

    const std::shared_ptr<DisplayObject>& upCheckedState() const { return _checkedLooks.up; }
    const std::shared_ptr<DisplayObject>& overCheckedState() const { return _checkedLooks.over; }
    const std::shared_ptr<DisplayObject>& downCheckedState() const { return _checkedLooks.down; }
    const std::shared_ptr<DisplayObject>& disabledCheckedState() const { return _checkedLooks.disabled; }

    bool checked() const { return _checked; }
    /// Sends no event, so the box can be bound both ways to a setting.
    void setChecked(bool checked);

    std::optional<Value> getProperty(std::string_view name) const override;
    bool setProperty(std::string_view name, const Value& value) override;

protected:
    void updateState() override;
    void onAddedToStage() override;
    void onRemovedFromStage() override;

private:
    void onClick();

    Looks _checkedLooks = {initializeState("upCheckedState"), initializeState("overCheckedState"),
                           initializeState("downCheckedState"), initializeState("disabledCheckedState")};
    bool _checked = false;
};

} // namespace kiv
