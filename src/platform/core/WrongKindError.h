#pragma once

#include "platform/core/Error.h"

namespace platform {

/// A `Value` was read as something that it is not. Whoever knows its key adds that to the message.
class WrongKindError : public Error {
public:
    using Error::Error;
};

} // namespace platform
