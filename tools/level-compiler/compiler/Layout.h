#pragma once

#include "compiler/SourceFile.h"
#include "platform/geometry/Point.h"

#include <vector>

namespace levels {

/// One `<use>` of a layout.
struct Piece {
    std::string graphicID;
    /// Empty when the piece has none.
    std::string name;
    /// What Inkscape's Objects panel calls the piece, which is no id; empty when it has none.
    std::string label;
    platform::Point position;
    double rotation = 0;
    platform::Point scale{1, 1};
    /// Where the piece stands in the file's text.
    std::size_t offset = 0;
};

/// The pieces in document order. Anything that would show in a browser or Inkscape but not in the game is an
/// error, and so is a piece that they hide.
std::vector<Piece> readLayout(const SourceFile& layout);

} // namespace levels
