#pragma once

#include "platform/core/Value.h"
#include "tolva/Prelude.h"

/// The game's one stage: the climb, and the secret room. They are written in `levels/`.
namespace tolva::Levels {

inline const std::string MAIN = "main";
inline const std::string SECRET = "secret";

/// A list of `kiv::StageSetup`, for the level setup model. The first call reads the compiled placement
/// lists; the table never changes after that.
const Value& stages();

} // namespace tolva::Levels
