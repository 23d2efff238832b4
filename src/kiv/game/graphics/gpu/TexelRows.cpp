/*
 * Scans a bitmap once from top to bottom to find the span of its painted rows and its longest run
 * of opaque rows.
 */
#include "kiv/game/graphics/gpu/TexelRows.h"

#include "platform/display/BitmapData.h"

#include <algorithm>

namespace kiv {

TexelRows TexelRows::of(const platform::BitmapData& bitmap) {
    const auto pixels = bitmap.pixels();
    const auto width = static_cast<std::size_t>(bitmap.width());
    // The painted range starts out empty, from `height` to -1, and stays so if no pixel has paint.
    TexelRows rows{.count = bitmap.height(), .firstPainted = bitmap.height()};
    int runStart = 0;
    for (int row = 0; row < bitmap.height(); ++row) {
        const auto line = pixels.subspan(row * width, width);
        // Premultiplied: a pixel without paint is 0, and an opaque one has all alpha bits set.
        if (std::ranges::any_of(line, [](std::uint32_t pixel) { return pixel != 0; })) {
            rows.firstPainted = std::min(rows.firstPainted, row);
            rows.lastPainted = row;
        }
        if (!std::ranges::all_of(line, [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; })) {
            runStart = row + 1;
            continue;
        }
        // The empty range counts as -1, so one opaque row is enough to replace it. Of equal runs
        // the upper one stays: with rows 1, 2, 4 and 5 opaque, the result is 1 to 2.
        if (row - runStart > rows.lastOpaque - rows.firstOpaque) {
            rows.firstOpaque = runStart;
            rows.lastOpaque = row;
        }
    }
    return rows;
}

} // namespace kiv
