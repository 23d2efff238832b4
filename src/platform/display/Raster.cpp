/*
 * Chooses the raster that shows a drawing under a matrix, draws it, and keeps costly ones in a
 * cache shared by all threads. A `RasterPlan` fixes the key, the pixel area and the placement;
 * `rasterize` then looks the key up and draws only on a miss. The cache pairs a list in order of
 * use with an index by key, and both change under one lock. Callers outside check `isGone` before
 * they touch the cache, as it is destroyed at exit.
 */
#include "platform/display/Raster.h"

#include "platform/core/Hook.h"
#include "platform/core/Numbers.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Canvas.h"

#include <limits>
#include <list>
#include <map>
#include <mutex>

namespace platform {

namespace {

constexpr std::size_t CACHE_BYTES = 32 << 20;
/// The transparent border that lets a resampled raster fade out at its edges.
constexpr double BORDER = 1;

/// Comes before every key of the drawing.
RasterKey firstKeyOf(std::uint64_t stamp) {
    constexpr double LEAST = -std::numeric_limits<double>::infinity();
    return {stamp, LEAST, LEAST, LEAST, LEAST};
}

/// Keeps the rasters that were used last. Pictures are drawn on worker threads too, so each call takes a
/// lock.
class RasterCache {
public:
    ~RasterCache() { _gone = true; }

    /// Drawings may outlive it at the exit.
    static bool isGone() { return _gone; }

    std::shared_ptr<const BitmapData> find(const RasterKey& key) {
        const std::scoped_lock lock(_mutex);
        const auto found = _index.find(key);
        if (found == _index.end())
            return nullptr;
        // Moves the entry to the recent end. Splicing keeps list iterators valid, so the index
        // needs no update.
        _byUse.splice(_byUse.end(), _byUse, found->second);
        return found->second->pixels;
    }

    void add(const RasterKey& key, const std::shared_ptr<const BitmapData>& pixels) {
        const std::scoped_lock lock(_mutex);
        // Drawing happens outside the lock, so two threads can miss the same key and both draw it;
        // the first raster stays.
        if (_index.contains(key))
            return;
        _index[key] = _byUse.insert(_byUse.end(), {key, pixels});
        _bytes += pixels->pixels().size_bytes();
        // The new raster cannot be dropped here, as the caller still holds it.
        dropUnheldBeyond(CACHE_BYTES);
    }

    void releaseUnheld() {
        const std::scoped_lock lock(_mutex);
        dropUnheldBeyond(0);
    }

    void forget(std::uint64_t stamp) {
        const std::scoped_lock lock(_mutex);
        const auto first = _index.lower_bound(firstKeyOf(stamp));
        // Keys sort by stamp first, so a drawing's rasters lie between its own first key and that
        // of the next stamp.
        const auto last = _index.lower_bound(firstKeyOf(stamp + 1));
        for (auto entry = first; entry != last; ++entry) {
            _bytes -= entry->second->pixels->pixels().size_bytes();
            _byUse.erase(entry->second);
        }
        _index.erase(first, last);
    }

private:
    /// Those used longest ago go first. The caller holds the lock.
    void dropUnheldBeyond(std::size_t budget) {
        for (auto entry = _byUse.begin(); _bytes > budget && entry != _byUse.end();) {
            // Beyond the cache's own reference someone else holds the pixels, so dropping them
            // would free nothing. The total can thus stay above the budget.
            if (entry->pixels.use_count() > 1) {
                ++entry;
                continue;
            }
            _bytes -= entry->pixels->pixels().size_bytes();
            // The key lives in the list entry, so the index must let go of it before the entry is
            // erased.
            _index.erase(entry->key);
            entry = _byUse.erase(entry);
        }
    }

    static inline bool _gone = false;

    struct Entry {
        RasterKey key;
        std::shared_ptr<const BitmapData> pixels;
    };

    std::list<Entry> _byUse;
    std::map<RasterKey, std::list<Entry>::iterator> _index;
    std::size_t _bytes = 0;
    std::mutex _mutex;
};

RasterCache& cache() {
    static RasterCache cache;
    return cache;
}

Hook<const Drawing&>& rasterHook() {
    // Never destroyed: a drawing may run on while the statics go.
    static auto* const hook = new Hook<const Drawing&>;
    return *hook;
}

/// About twice the scale on show, in steps of half an octave. Large drawings make do with less.
double resamplingScale(const Rectangle& bounds, const Matrix& matrix, int maxSide) {
    constexpr double LARGE_AREA = 300 * 300;
    // The floor of 0.125 keeps the logarithm finite for a matrix that shrinks everything to
    // nothing.
    const double shown = std::max({std::hypot(matrix.a, matrix.b), std::hypot(matrix.c, matrix.d), 0.125});
    const double surplus = bounds.width * bounds.height * shown * shown > LARGE_AREA ? 1.1 : 1.6;
    // A 100 by 100 drawing at scale 1 wants 1.6 and gets 2; one of 400 by 400 wants 1.1 and gets
    // about 1.41.
    const double stepped = std::exp2(std::ceil(std::log2(shown * surplus) * 2) / 2);
    // Leaves room for the border on both sides and for up to two pixels of rounding outwards.
    return std::min(stepped, (maxSide - 2 * BORDER - 2) / std::max(bounds.width, bounds.height));
}

} // namespace

void setRasterHook(std::function<void(const Drawing&)> hook) {
    rasterHook().set(std::move(hook));
}

void releaseUnheldRasters() {
    if (!RasterCache::isGone())
        cache().releaseUnheld();
}

Rectangle enclosingPixels(const Rectangle& area) {
    return Rectangle::fromEdges(std::floor(area.left()), std::floor(area.top()), std::ceil(area.right()),
                                std::ceil(area.bottom()));
}

RasterPlan::RasterPlan(const Drawing& drawing, const Matrix& matrix, Fit wish, int maxSide) {
    const Rectangle bounds = drawing.bounds();
    const Rectangle shown = matrix.transformBounds(bounds);
    const bool upright = matrix.b == 0 && matrix.c == 0 && matrix.a > 0 && matrix.d > 0;
    const bool fits = std::max(shown.width, shown.height) + 2 * BORDER + 2 <= maxSide;

    if (wish != Fit::Resampled && upright && fits) {
        // Exact keeps the origin to 1/256 pixel: 10.3 becomes 10 plus a phase of 77/256. Snapped
        // rounds it to 10 with phase 0, so the key is the same at every position.
        const double steps = wish == Fit::Exact ? 256 : 1;
        const Point origin{roundHalfUp(matrix.tx * steps) / steps, roundHalfUp(matrix.ty * steps) / steps};
        placement.translate(std::floor(origin.x), std::floor(origin.y));
        key = {drawing.stamp(), matrix.a, matrix.d, origin.x - placement.tx, origin.y - placement.ty};
    } else {
        const double scale = resamplingScale(bounds, matrix, maxSide);
        // Undoes the raster's own scale first, then applies the whole matrix, turn and all.
        placement.scale(1 / scale, 1 / scale).concat(matrix);
        key = {drawing.stamp(), scale, scale};
    }

    const Matrix scaling{key.scaleX, 0, 0, key.scaleY, key.phaseX, key.phaseY};
    area = enclosingPixels(scaling.transformBounds(bounds)).inflated(BORDER, BORDER);
    // The raster's first pixel is the corner of `area`, so that shift must come before the rest of
    // the placement.
    placement = Matrix().translate(area.x, area.y).then(placement);
}

std::shared_ptr<const BitmapData> RasterPlan::rasterize(const Drawing& drawing) const {
    // After the exit has begun, nothing is kept.
    const bool keeps = !RasterCache::isGone();
    if (auto kept = keeps ? cache().find(key) : nullptr)
        return kept;

    rasterHook()(drawing);
    const auto pixels = std::make_shared<BitmapData>(toInt32(area.width), toInt32(area.height));
    // Shifts the drawing so that the corner of `area` falls on pixel (0, 0).
    Canvas(*pixels).paint(drawing, {key.scaleX, 0, 0, key.scaleY, key.phaseX - area.x, key.phaseY - area.y});
    if (keeps && isKept(drawing))
        cache().add(key, pixels);
    return pixels;
}

std::shared_ptr<const BitmapData> RasterPlan::prepare(const Drawing& drawing) const {
    return isKept(drawing) ? rasterize(drawing) : nullptr;
}

bool RasterPlan::isKept(const Drawing& drawing) const {
    // One raster may take at most half the budget, 16 MiB, which is 2048 by 2048 pixels of four
    // bytes.
    const auto bytes = static_cast<std::size_t>(area.width * area.height) * sizeof(std::uint32_t);
    return drawing.isCostly() && bytes <= CACHE_BYTES / 2;
}

void forgetRasters(std::uint64_t stamp) {
    if (!RasterCache::isGone())
        cache().forget(stamp);
}

} // namespace platform
