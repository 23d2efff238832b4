#pragma once

#include <stdexcept>

namespace platform {

/// A configuration or programming error. Expected failures travel as events instead.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
