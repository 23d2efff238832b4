#pragma once

#include "tolva/Prelude.h"

namespace tolva {

/// The entry of `SecretsModel` in the configuration's list of models: the girl's cat costume, and the
/// keys that put it on.
Value secretsModelEntry();

} // namespace tolva
