#include "kiv/game/graphics/gpu/SheetLayout.h"

#include "kiv/game/graphics/gpu/Drawing3DUtility.h"

namespace kiv {
namespace {

constexpr int MAX_WIDTH = Drawing3DUtility::MAX_TEXTURE_WIDTH;
constexpr int MAX_HEIGHT = Drawing3DUtility::MAX_TEXTURE_HEIGHT;

/// An extent counts the gap after the last item, unless that alone would carry it over the limit.
int extentOf(int withGap, int edge, int limit) {
    return edge <= limit ? std::min(withGap, limit) : withGap;
}

} // namespace

Rectangle SheetLayout::add(Point pixelSize) {
    const int width = toInt32(std::ceil(pixelSize.x));
    const int height = toInt32(std::ceil(pixelSize.y));
    if (_x > 0 && _x + width > MAX_WIDTH)
        startRow();

    const Rectangle region{static_cast<double>(_x), static_cast<double>(_y), pixelSize.x, pixelSize.y};
    _right = std::max(_right, _x + width);
    _bottom = std::max(_bottom, _y + height);
    _rowHeight = std::max(_rowHeight, height);
    if (_x + width == MAX_WIDTH)
        startRow();
    else
        _x += width + GAP;
    return region;
}

void SheetLayout::startRow() {
    _x = 0;
    _y += _rowHeight + GAP;
    _rowHeight = 0;
}

bool SheetLayout::fits() const {
    return _right <= MAX_WIDTH && _bottom <= MAX_HEIGHT;
}

int SheetLayout::width() const {
    return extentOf(_right + GAP, _right, MAX_WIDTH);
}

int SheetLayout::height() const {
    return extentOf(_y + _rowHeight, _bottom, MAX_HEIGHT);
}

} // namespace kiv
