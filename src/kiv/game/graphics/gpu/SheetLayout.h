#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Places items in the rows of a sprite sheet, left to right and with a gap between them.
class SheetLayout {
public:
    /// In pixels. It keeps the filtering of one item from reaching into the next.
    static constexpr int GAP = 1;

    /// Places an item and gives its region in pixels. It takes up its size rounded up.
    Rectangle add(Point pixelSize);

    /// Whether every item so far lies within the side that all devices accept.
    bool fits() const;
    // The extent in pixels, which covers every item.
    int width() const;
    int height() const;

private:
    void startRow();

    int _x = 0;
    int _y = 0;
    int _rowHeight = 0;
    /// The far edges of the items.
    int _right = 0;
    int _bottom = 0;
};

} // namespace kiv
