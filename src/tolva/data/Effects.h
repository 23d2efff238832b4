#pragma once

#include "tolva/Prelude.h"

/// The short-lived sights that objects start.
namespace tolva::Effects {

/// A list of `kiv::EffectSetup`, for the level setup model. It is built once and never changed.
const Value& effects();

} // namespace tolva::Effects
