#pragma once

#include "platform/core/Value.h"
#include "tolva/Prelude.h"

namespace tolva::Configuration {

/// The root of the configuration tree. It is built once; only the configuration manager writes to it, to
/// stamp in the application's version.
const Value& sections();

} // namespace tolva::Configuration
