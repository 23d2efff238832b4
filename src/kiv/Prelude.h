#pragma once

#include "platform/core/Numbers.h"
#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geometry/Matrix.h"

namespace kiv {

/// The platform's names are the framework's everyday vocabulary.
using namespace platform;

} // namespace kiv
