#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// One graphic of an object type.
struct GraphicSetup {
    /// Unique within the object type.
    std::string id;
    /// A graphic class without constructor arguments.
    const Type* type = nullptr;
    /// Recorded but not applied: a graphic starts at its owner's origin unless its state says otherwise.
    Point position;
    double rotation = 0;
    /// When null, the graphic is not configured.
    Value configuration;
};

} // namespace kiv
