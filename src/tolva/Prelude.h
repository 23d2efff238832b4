#pragma once

#include "kiv/Prelude.h"

namespace tolva {

using namespace platform;

} // namespace tolva
