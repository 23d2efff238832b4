#pragma once

#include "kiv/Prelude.h"
#include "platform/core/ClassDefinition.h"
#include "platform/system/Environment.h"

namespace kiv {

/// A moment, as an object that a `Value` can tell from a number.
struct Date final : Object {
    explicit Date(double time = currentTime()) : time(time) {}

    static void listMembers(Description<Date>& members) { members.field("time", &Date::time); }

    /// Milliseconds since 1970.
    double time;
};

} // namespace kiv
