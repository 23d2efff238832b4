#pragma once

namespace platform {

/// Draws each channel as channel × multiplier + offset, with offsets in units of 0 to 255.
struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    /// This transform followed by `next`, as a child's is followed by its parent's.
    [[nodiscard]] constexpr ColorTransform then(const ColorTransform& next) const {
        return {redMultiplier * next.redMultiplier,
                greenMultiplier * next.greenMultiplier,
                blueMultiplier * next.blueMultiplier,
                alphaMultiplier * next.alphaMultiplier,
                redOffset * next.redMultiplier + next.redOffset,
                greenOffset * next.greenMultiplier + next.greenOffset,
                blueOffset * next.blueMultiplier + next.blueOffset,
                alphaOffset * next.alphaMultiplier + next.alphaOffset};
    }

    bool isNeutral() const { return *this == ColorTransform{}; }

    bool operator==(const ColorTransform&) const = default;
};

} // namespace platform
