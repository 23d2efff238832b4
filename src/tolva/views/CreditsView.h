#pragma once

#include "kiv/game/views/MenuViewBase.h"
#include "platform/display/TextField.h"
#include "tolva/Prelude.h"

namespace tolva {

/// The still page of credits. It opens with the keyboard focus on `backButton`.
class CreditsView final : public kiv::MenuViewBase {
public:
    CreditsView();

    InteractiveObject& backButton() const { return *_backButton; }
    /// The build's name may be empty.
    void setVersion(const std::string& version, const std::string& name);

    void initialize(const Value& state = {}) override;

protected:
    void initLayout() override;

private:
    std::shared_ptr<TextField> _versionText;
    std::shared_ptr<InteractiveObject> _backButton;
};

} // namespace tolva
