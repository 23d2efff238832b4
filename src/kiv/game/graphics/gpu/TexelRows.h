#pragma once

namespace platform {
class BitmapData;
}

namespace kiv {

/// Which rows of a picture hold any paint, and its longest run of rows that are opaque all across. Rows are
/// numbered from the top; a range whose last row comes before its first is empty.
struct TexelRows {
    static TexelRows of(const platform::BitmapData& bitmap);

    int count = 0;
    int firstPainted = 0;
    int lastPainted = -1;
    int firstOpaque = 0;
    int lastOpaque = -1;
};

} // namespace kiv
