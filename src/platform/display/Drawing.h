#pragma once

#include "platform/geometry/Rectangle.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace platform {

class Canvas;

/// A colour as 0xRRGGBB with an opacity from 0 to 1.
struct Paint {
    std::uint32_t color = 0;
    double alpha = 1;
};

/// A rigid piece of imagery, which can be painted at any scale: a leaf of the display tree.
class Drawing {
public:
    virtual ~Drawing() = default;

    /// Differs between any two drawings, and after any change to one: the key for rasters of it. Drawings
    /// that are made alike may share one until they change.
    std::uint64_t stamp() const { return _stamp; }
    /// One that no drawing has had yet.
    static std::uint64_t newStamp() { return ++_lastStamp; }
    virtual Rectangle bounds() const = 0;
    virtual bool covers(Point point) const { return bounds().contains(point); }
    virtual void paint(Canvas& canvas) const = 0;
    /// The paint of a drawing that only fills its bounds, and so needs no raster.
    virtual std::optional<Paint> plainFill() const { return std::nullopt; }
    /// Whether a raster is worth keeping in memory after its first use.
    virtual bool isCostly() const { return false; }

protected:
    void markChanged() { _stamp = newStamp(); }
    void setStamp(std::uint64_t stamp) { _stamp = stamp; }

private:
    // Pictures are drawn on worker threads too.
    static inline std::atomic<std::uint64_t> _lastStamp = 0;
    std::uint64_t _stamp = newStamp();
};

} // namespace platform
