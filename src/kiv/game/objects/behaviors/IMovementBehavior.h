#pragma once

#include "kiv/util/IBehavior.h"

namespace kiv {

/// Marks the behaviour that moves its object.
class IMovementBehavior : public virtual IBehavior {};

} // namespace kiv
