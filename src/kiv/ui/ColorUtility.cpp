/*
 * Blends two colours or two colour transforms linearly, channel by channel, through one shared
 * `blend`. The colour version rounds to whole channels and clamps its factor, while the transform
 * version uses the factor as given.
 */
#include "kiv/ui/ColorUtility.h"

namespace kiv::ColorUtility {
namespace {

double blend(double from, double to, double t) {
    return from * (1 - t) + to * t;
}

} // namespace

std::uint32_t lerpColor(std::uint32_t from, std::uint32_t to, double t) {
    const auto mix = [&](auto channel) {
        return toUint32(roundHalfUp(blend(channel(from), channel(to), std::clamp(t, 0.0, 1.0))));
    };
    // The parts are added without masks, so each must stay within 255; clamping `t` ensures that
    // for 24-bit colours.
    return (mix(red) << 16) + (mix(green) << 8) + mix(blue);
}

ColorTransform lerpColorTransform(const ColorTransform& from, const ColorTransform& to, double t) {
    return {
        blend(from.redMultiplier, to.redMultiplier, t),   blend(from.greenMultiplier, to.greenMultiplier, t),
        blend(from.blueMultiplier, to.blueMultiplier, t), blend(from.alphaMultiplier, to.alphaMultiplier, t),
        blend(from.redOffset, to.redOffset, t),           blend(from.greenOffset, to.greenOffset, t),
        blend(from.blueOffset, to.blueOffset, t),         blend(from.alphaOffset, to.alphaOffset, t)};
}

} // namespace kiv::ColorUtility
