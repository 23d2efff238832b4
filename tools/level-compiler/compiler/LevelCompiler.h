#pragma once

#include "compiler/SourceFile.h"
#include "platform/core/Value.h"

namespace levels {

/// Turns a layout and its hand-written record into the level's placements, each a map of `id`, `typeID`,
/// `state` and `metaData`. Errors name file and line.
platform::ValueArray compileLevel(const SourceFile& layout, const SourceFile& record);

/// The placements as a JSON array, one a line, with every number in its shortest form.
std::string placementListText(const platform::ValueArray& placements);

} // namespace levels
