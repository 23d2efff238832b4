#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// A record of user settings. Setting a property sends `ValueEvent::VALUE_CHANGED` with its name, even
/// when the value stays the same. Records are copied and stored through their class description.
class ISettings : public virtual EventDispatcher {};

using SettingsList = std::vector<std::shared_ptr<ISettings>>;

} // namespace kiv
