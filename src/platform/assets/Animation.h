#pragma once

#include "platform/geometry/Matrix.h"

#include <array>
#include <optional>
#include <vector>

namespace platform {

/// One animation element of a clip, with the timing that SVG gives it. Times are in seconds.
struct Animation {
    enum class Kind { Translate, Rotate, Scale, SkewX, SkewY, Opacity };
    /// The arguments of a transform, with its defaults filled in, or an opacity.
    using Sample = std::array<double, 3>;
    /// The two control points of an easing curve from (0, 0) to (1, 1).
    using Spline = std::array<double, 4>;

    Kind kind = Kind::Opacity;
    std::vector<Sample> values;
    /// One for each value, from 0 upward.
    std::vector<double> keyTimes;
    /// One for each interval; none when the animation is linear.
    std::vector<Spline> splines;
    bool discrete = false;
    bool additive = false;
    bool freezes = false;
    double begin = 0;
    double duration = 1;
    double repeatCount = 1;

    /// None before it begins, and after it ends unless it freezes.
    std::optional<Sample> sampleAt(double time) const;
};

Matrix transformOf(Animation::Kind kind, const Animation::Sample& sample);

} // namespace platform
