#include "kiv/game/graphics/gpu/SheetLayout.h"

#include "kiv/game/graphics/gpu/Drawing3DUtility.h"

#include <numeric>
#include <utility>

namespace kiv {
namespace {

constexpr int MAX_WIDTH = Drawing3DUtility::MAX_TEXTURE_WIDTH;
constexpr int MAX_HEIGHT = Drawing3DUtility::MAX_TEXTURE_HEIGHT;

/// An extent counts the gap after the last item, unless that alone would carry it over the limit.
int extentOf(int withGap, int edge, int limit) {
    return edge <= limit ? std::min(withGap, limit) : withGap;
}

/// The whole pixels that an item takes up: its size rounded up.
struct PixelSize {
    int width;
    int height;

    explicit PixelSize(Point size) : width(toInt32(std::ceil(size.x))), height(toInt32(std::ceil(size.y))) {}
};

/// A stretch of the edge below which a sheet is taken.
struct Segment {
    int x;
    int y;
    int width;
};

/// The edge of the taken part of a sheet, across the part of it that items may take.
class Skyline {
public:
    Skyline(int left, int right, int top) : _segments{{left, top, right - left}}, _right(right) {}

    /// Where an item reaches least far down, and of those places the one furthest left: its top left corner.
    /// The gap after it must be free too, since an item to its right may reach lower.
    std::optional<std::pair<int, int>> lowestPlace(int width, int height) const {
        std::optional<std::pair<int, int>> best;
        int bestBottom = 0;
        for (std::size_t first = 0; first < _segments.size() && _segments[first].x + width <= _right;
             ++first) {
            const int x = _segments[first].x;
            const int reach = x + width + SheetLayout::GAP;
            int top = 0;
            for (std::size_t next = first; next < _segments.size() && _segments[next].x < reach; ++next)
                top = std::max(top, _segments[next].y);
            if (!best || top + height < bestBottom) {
                best = {x, top};
                bestBottom = top + height;
            }
        }
        return best;
    }

    /// Takes everything above `y` from `left` for `width`, or up to the right edge.
    void raise(int left, int width, int y) {
        const int right = std::min(left + width, _right);
        std::vector<Segment> raised;
        raised.reserve(_segments.size() + 2);
        const auto append = [&](Segment segment) {
            if (!raised.empty() && raised.back().y == segment.y)
                raised.back().width += segment.width;
            else
                raised.push_back(segment);
        };
        bool added = false;
        for (const Segment& segment : _segments) {
            const int end = segment.x + segment.width;
            if (end <= left) {
                append(segment);
                continue;
            }
            if (segment.x < left)
                append({segment.x, segment.y, left - segment.x});
            if (!std::exchange(added, true))
                append({left, y, right - left});
            if (end > right) {
                const int start = std::max(segment.x, right);
                append({start, segment.y, end - start});
            }
        }
        _segments = std::move(raised);
    }

private:
    std::vector<Segment> _segments;
    int _right;
};

SheetPlan rowsOf(std::span<const Point> sizes) {
    SheetLayout layout;
    SheetPlan plan;
    for (const Point size : sizes)
        plan.regions.push_back(layout.add(size));
    plan.width = layout.width();
    plan.height = layout.height();
    plan.fits = layout.fits();
    return plan;
}

/// Places the items in the order given on a sheet `width` wide, with a gap all round each of them: an item
/// at the sheet's edge would have its own edge drawn out beyond it when filtered. None when one is too wide.
std::optional<SheetPlan> skylineOf(std::span<const Point> sizes, std::span<const std::size_t> order,
                                   int width) {
    constexpr int GAP = SheetLayout::GAP;
    SheetPlan plan;
    plan.regions.resize(sizes.size());
    Skyline skyline(GAP, width - GAP, GAP);
    int right = 0;
    int bottom = 0;
    for (const std::size_t item : order) {
        const PixelSize pixels(sizes[item]);
        if (pixels.width == 0 || pixels.height == 0) {
            plan.regions[item] = {0, 0, sizes[item].x, sizes[item].y};
            continue;
        }
        const auto place = skyline.lowestPlace(pixels.width, pixels.height);
        if (!place)
            return std::nullopt;
        const auto [x, y] = *place;
        plan.regions[item] = {static_cast<double>(x), static_cast<double>(y), sizes[item].x, sizes[item].y};
        skyline.raise(x, pixels.width + GAP, y + pixels.height + GAP);
        right = std::max(right, x + pixels.width);
        bottom = std::max(bottom, y + pixels.height);
    }
    plan.width = right + GAP;
    plan.height = bottom + GAP;
    plan.fits = plan.height <= MAX_HEIGHT;
    return plan;
}

} // namespace

Rectangle SheetLayout::add(Point pixelSize) {
    const auto [width, height] = PixelSize(pixelSize);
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

SheetPlan planSheet(std::span<const Point> pixelSizes) {
    // The tallest first, and of those the widest, so that the short ones fill the steps that they leave.
    std::vector<std::size_t> order(pixelSizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [&](std::size_t first, std::size_t second) {
        const PixelSize one(pixelSizes[first]);
        const PixelSize other(pixelSizes[second]);
        return std::pair(one.height, one.width) > std::pair(other.height, other.width);
    });
    // A sheet's texture has sides of powers of two, so only such widths are tried, and the one with the least
    // texture is taken; of two alike, the one with fewer pixels in use.
    const auto cost = [](const SheetPlan& plan) {
        const auto side = [](int pixels) { return std::int64_t{Drawing3DUtility::getTextureSize(pixels)}; };
        return std::pair(side(plan.width) * side(plan.height), std::int64_t{plan.width} * plan.height);
    };
    std::optional<SheetPlan> best;
    for (int width = MAX_WIDTH; width > 0; width /= 2) {
        auto plan = skylineOf(pixelSizes, order, width);
        if (!plan)
            break;
        if (plan->fits && (!best || cost(*plan) < cost(*best)))
            best = std::move(plan);
    }
    // The gaps at the sheet's edges could carry a side over a power of two where the rows would not.
    SheetPlan rows = rowsOf(pixelSizes);
    if (best && (!rows.fits || cost(*best).first <= cost(rows).first))
        return *std::move(best);
    return rows;
}

} // namespace kiv
