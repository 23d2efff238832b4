#pragma once

namespace tolva {

/// Carries out `CustomMenuActions::FULL_SCREEN` or `MUTE`, and ignores any other action.
/// Muting silences both music and sound effects, unless both are silent already.
void runCustomMenuAction(int action);

} // namespace tolva
