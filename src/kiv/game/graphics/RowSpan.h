#pragma once

#include <algorithm>

namespace kiv {

/// The rows from `top` down to `bottom`, in the units of whoever gives it. Empty unless `top < bottom`.
struct RowSpan {
    double top = 0;
    double bottom = 0;

    bool isEmpty() const { return !(top < bottom); }
    bool operator==(const RowSpan&) const = default;
    RowSpan intersection(const RowSpan& other) const {
        return {std::max(top, other.top), std::min(bottom, other.bottom)};
    }
};

} // namespace kiv
