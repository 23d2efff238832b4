#pragma once

#include "compiler/Layout.h"
#include "compiler/LevelRecord.h"
#include "compiler/Macros.h"

#include <span>
#include <string_view>

namespace levels {

/// Stops at any hand-written state that the game would refuse or could not use: moving pieces without
/// a loop of way points, pulleys without a partner that names them back, checkpoint sections that the
/// game does not know, and behaviours that a piece's type does not have. `records` are the pieces' own,
/// before grouping names any.
/// The ids of the behaviours of an object type, in the order of the game's type table; none for a type
/// that the compiler does not know.
std::span<const std::string_view> behaviorIDsOf(std::string_view typeID);

void checkHandWrittenStates(const SourceFile& layout, const std::vector<Piece>& pieces,
                            const std::vector<PieceRecord>& records, const LevelRecord& record);

} // namespace levels
