#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Marks a section of a level setup, which is looked up by its class.
class IConfiguration : public virtual Object {};

} // namespace kiv
