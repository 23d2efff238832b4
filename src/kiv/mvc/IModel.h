#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Marks the application's data and services, which `ModelManager` builds and finds by contract.
class IModel : public virtual Object {};

} // namespace kiv
