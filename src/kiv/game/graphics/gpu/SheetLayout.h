#pragma once

#include "kiv/Prelude.h"

#include <span>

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

/// Where the items of a sheet go, when all of them are known at once.
struct SheetPlan {
    /// In pixels, in the order of the items.
    std::vector<Rectangle> regions;
    int width = 0;
    int height = 0;
    bool fits = false;
};

/// Packs items more tightly than rows do: the tallest first, each where it reaches least far down and then
/// furthest left, on sheets of a few widths, of which the one with the smallest texture is taken. Each item
/// keeps a gap all round it, from the sheet's edges too. The rows of a `SheetLayout` are given where none
/// fits, or where they alone take a smaller texture.
SheetPlan planSheet(std::span<const Point> pixelSizes);

} // namespace kiv
