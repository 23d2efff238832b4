#pragma once

#include "kiv/game/input/InputControlScheme.h"
#include "kiv/settings/ISettings.h"

namespace kiv {

/// A settings record with which the user picks a control scheme or defines one.
class IInputSettings : public ISettings {
public:
    static constexpr const char* PROPERTY_CONTROL_SCHEME = "controlScheme";
    static constexpr const char* PROPERTY_CUSTOM_CONTROL_SCHEME = "customControlScheme";

    /// The ID of a configured scheme; 0 or less chooses the user's own.
    virtual int controlScheme() const = 0;
    virtual void setControlScheme(int id) = 0;
    /// Null until the user has defined one.
    virtual std::shared_ptr<InputControlScheme> customControlScheme() const = 0;
    virtual void setCustomControlScheme(std::shared_ptr<InputControlScheme> scheme) = 0;
};

} // namespace kiv
