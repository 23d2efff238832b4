/*
 * Works out where a symbol stands, how opaque it is and whether it is there on a given frame, from
 * its resting values and the animations that have a sample at that time.
 */
#include "platform/assets/SymbolContent.h"

namespace platform {

namespace {

// Frame 1 is time 0, and frame 31 is half a second.
double timeOf(int frame) {
    constexpr double FRAMES_PER_SECOND = 60;
    return (frame - 1) / FRAMES_PER_SECOND;
}

} // namespace

Matrix SymbolContent::matrixOn(int frame) const {
    Matrix result = matrix;
    for (const Animation& movement : movements) {
        // An additive movement goes inside the result so far; any other replaces it, the resting
        // matrix included.
        if (const auto sample = movement.sampleAt(timeOf(frame)))
            result = transformOf(movement.kind, *sample).then(movement.additive ? result : Matrix{});
    }
    return result;
}

double SymbolContent::opacityOn(int frame) const {
    // Searched from the back, so of the fades with a sample the one that began last wins.
    for (auto fade = fades.rbegin(); fade != fades.rend(); ++fade) {
        if (const auto sample = fade->sampleAt(timeOf(frame)))
            return sample->front();
    }
    return opacity;
}

bool SymbolContent::isPresentOn(int frame) const {
    return presence.empty() || std::ranges::any_of(presence, [&](FrameRange range) {
               return frame >= range.first && frame <= range.last;
           });
}

} // namespace platform
