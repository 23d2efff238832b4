#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// A kind of `ICamera`, and what to configure it with unless that is null.
struct CameraSetup : Object {
    CameraSetup(const Type* type, Value configuration = {})
        : type(type), configuration(std::move(configuration)) {}

    const Type* type;
    Value configuration;
};

} // namespace kiv
