#pragma once

#include "compiler/LevelCompileData.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <span>

namespace levels {

using namespace platform;

/// A piece while it is being grouped.
struct PieceRecord {
    std::optional<std::string> id;
    /// None for decoration.
    std::optional<std::string> typeID;
    Rectangle bounds;
    bool isStatic = true;
    /// The ids that the hand-written record pairs this piece with.
    std::vector<std::string> groupObjects;
};

/// Pieces that enter and leave the world together. The first member is the first in the layout.
struct GroupRecord {
    Rectangle bounds;
    std::vector<PieceRecord*> objects;
};

/// The single rules by which pieces become placements.
namespace Macros {

inline constexpr double MAX_ADJACENT_OBJECT_DISTANCE = 5;
/// Every member of a kept group lists all members, so a pile of thousands would fill gigabytes.
inline constexpr std::size_t MAX_GROUP_SIZE = 32;

/// A kept group has more than `MAX_GROUP_SIZE` members.
class GroupTooLarge : public Error {
public:
    explicit GroupTooLarge(const PieceRecord* seed)
        : Error("this piece starts a group of more than " + std::to_string(MAX_GROUP_SIZE) +
                " pieces that touch or are paired: leave more than 5 px between some of them"),
          seed(seed) {}

    const PieceRecord* seed;
};

/// The first type that the picture stands for.
std::optional<std::string> getObjectTypeID(std::string_view graphicID);
const ObjectCompileData* getObjectCompileData(std::string_view typeID);
/// None for no name, and for an editor's default name: the old editor's "instance…", or Inkscape's.
std::optional<std::string> getObjectID(std::string_view instanceName);
/// Whether Inkscape gave the piece this name of its own accord: "use" and digits, as in "use215", and
/// "use215-3" for a copy pasted beside it. Such a name is an id only where the level's record names it.
bool isInkscapeName(std::string_view instanceName);
std::string createObjectID(const std::optional<std::string>& typeID, int number);

/// Reads a signed bit field with 16 fraction bits: the grid of scales.
double parseFloatFixed(std::uint32_t field, int width);
/// Reads a signed bit field in twentieths: the grid of positions.
double parseFloatBits(std::uint32_t field, int width);

/// The box around what the game draws of the piece, with a positive size, so that a mirrored piece keeps its
/// group.
/// Without a type's box the result has no size.
Rectangle getObjectBounds(double x, double y, double scaleX, double scaleY, double rotation,
                          const std::optional<Rectangle>& typeBounds);
Rectangle rotateBounds(const Rectangle& bounds, double angle);
std::optional<Rectangle> combineBounds(const std::optional<Rectangle>& a, const std::optional<Rectangle>& b);

/// Boxes that overlap on one axis and lie close on the other. Diagonal neighbours are not adjacent.
bool objectsAreAdjacent(const Rectangle& a, const Rectangle& b);
/// Whether either is paired with the other by hand.
bool objectsAreGrouped(const PieceRecord& a, const PieceRecord& b);
bool allObjectsStatic(std::span<PieceRecord* const> records);
/// Floods from each record in turn, and keeps the groups that hold something loose or paired by hand.
/// Throws `GroupTooLarge` for a kept group past its size; a pile of fixed pieces, which is not kept,
/// may be any size.
std::vector<GroupRecord> getLevelObjectGroups(std::vector<PieceRecord*> records,
                                              std::string_view graphicTypeID);

/// The placements of a hand-written level record.
ValueArray getLevelObjectExpressions(const Value& level);
/// Null when no placement has the id.
Value getObjectExpressionByID(std::string_view id, const ValueArray& placements);
std::vector<std::string> getObjectExpressionGroupObjects(const Value& placement);

/// The generated fields, then the hand-written ones. A field that is both is an error.
Value mergeObjectStateFields(ValueMap generated, const Value& handWritten);
/// The generated fields, then those hand-written ones that they do not replace.
Value mergeObjectMetaDataFields(ValueMap generated, const Value& handWritten);

/// The number as a real literal.
std::string createFloatExpression(double number);
/// The number as an integer literal when it is whole, else as a real literal.
std::string createFloatExpression2(double number);

} // namespace Macros
} // namespace levels
