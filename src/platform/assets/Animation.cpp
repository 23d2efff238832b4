/*
 * Computes an animation's value at a given time, and the matrix for a transform's value. sampleAt
 * turns the time into a number of passes and then into progress within one pass, finds the keys
 * around it and blends their values, eased when there are splines.
 */
#include "platform/assets/Animation.h"

#include "platform/core/Numbers.h"

namespace platform {

namespace {

/// Keeps a frame that falls on a key from landing just short of it.
constexpr double TOLERANCE = 1e-9;

double bezier(double first, double second, double t) {
    return 3 * (1 - t) * t * ((1 - t) * first + t * second) + t * t * t;
}

double ease(const Animation::Spline& spline, double progress) {
    double t = 0;
    // Halving steps search for the t whose x reaches the progress, which relies on x never falling
    // as t grows.
    for (double step = 0.5; step > 1e-6; step /= 2) {
        if (bezier(spline[0], spline[2], t + step) <= progress)
            t += step;
    }
    return bezier(spline[1], spline[3], t);
}

} // namespace

std::optional<Animation::Sample> Animation::sampleAt(double time) const {
    const double passes = (time - begin) / duration + TOLERANCE;
    const bool ended = passes >= repeatCount;
    if (passes < 0 || (ended && !freezes))
        return std::nullopt;

    // An ended animation stays where its last pass stopped: 2.5 repeats give 0.5, and 3 give 1
    // rather than 0.
    const double progress = ended ? repeatCount - std::ceil(repeatCount) + 1 : passes - std::floor(passes);
    // The first key must be 0, so that next is at least 1. Of equal keys the last is taken, so the
    // interval divided by below is never empty.
    const auto next =
        static_cast<std::size_t>(std::ranges::upper_bound(keyTimes, progress) - keyTimes.begin());
    Sample sample = values[next - 1];
    if (discrete || next == values.size())
        return sample;

    // Takes back the tolerance added above, so that it does not shift the blend.
    double share =
        std::max(progress - TOLERANCE - keyTimes[next - 1], 0.0) / (keyTimes[next] - keyTimes[next - 1]);
    if (!splines.empty())
        share = ease(splines[next - 1], share);
    for (std::size_t index = 0; index < sample.size(); ++index)
        sample[index] += (values[next][index] - sample[index]) * share;
    return sample;
}

Matrix transformOf(Animation::Kind kind, const Animation::Sample& sample) {
    const auto [first, second, third] = sample;
    const double angle = first * PI / 180;
    switch (kind) {
    case Animation::Kind::Translate:
        return Matrix().translate(first, second);
    case Animation::Kind::Rotate:
        // Turns about the point (second, third) by moving it to the origin and back.
        return Matrix().translate(-second, -third).rotate(angle).translate(second, third);
    case Animation::Kind::Scale:
        return Matrix().scale(first, second);
    case Animation::Kind::SkewX:
        return {.c = std::tan(angle)};
    case Animation::Kind::SkewY:
        return {.b = std::tan(angle)};
    case Animation::Kind::Opacity:
        break;
    }
    return {};
}

} // namespace platform
