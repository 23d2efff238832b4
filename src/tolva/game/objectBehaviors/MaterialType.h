#pragma once

#include "tolva/Prelude.h"

namespace tolva {

/// What a surface is made of, which decides the sounds and the dust of her steps.
enum class MaterialType {
    Grass,
    Wood,
    Stone,
    Ice,
    Snow,
    /// Any object that names no material.
    Other,
    /// Silent.
    None,
};

inline EnumTags describeEnum(MaterialType) {
    return {"GRASS", "WOOD", "STONE", "ICE", "SNOW", "OTHER", "NONE"};
}

} // namespace tolva
