#pragma once

#include "platform/geometry/Rectangle.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levels {

inline constexpr std::string_view GRAPHICS_PREFIX = "tolva.assets.graphics.";

/// What the compiler knows of an object type.
struct ObjectCompileData {
    std::string typeID;
    /// The picture that stands for the type in a layout.
    std::string graphicID;
    /// False for types that move under physics, and so must stream in together with their support.
    bool isStatic;
    /// Around the object's origin, unscaled and unrotated.
    std::optional<platform::Rectangle> bounds;
    /// False for the types that the game only draws. The body of the others keeps its own size and side of
    /// the origin whatever a piece's scale, so a piece may part from its picture.
    bool hasBody = true;
};

struct LevelCompileData {
    /// The type of pieces whose picture stands for no type: plain decoration.
    static constexpr std::string_view graphicObjectTypeID = "graphic";

    static const std::vector<ObjectCompileData>& objectsCompileData();
};

} // namespace levels
