#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// A kind of `IBackground`, behind or before the scene, and what to configure it with unless that is null.
struct BackgroundSetup : Object {
    BackgroundSetup(const Type* type, Value configuration = {})
        : type(type), configuration(std::move(configuration)) {}

    const Type* type;
    Value configuration;
};

} // namespace kiv
