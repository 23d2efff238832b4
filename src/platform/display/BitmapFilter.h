#pragma once

#include "platform/core/Object.h"

#include <cstdint>

namespace platform {

class BitmapData;

/// An effect on the pixels of a display object. A filtered object is rasterised anew whenever it is drawn.
class BitmapFilter : public virtual Object {
public:
    /// How many pixels the effect reaches beyond the object.
    virtual int margin() const = 0;
    virtual void apply(BitmapData& pixels) const = 0;
};

class BlurFilter : public BitmapFilter {
public:
    explicit BlurFilter(int radius = 2) : radius(radius) {}

    int margin() const override { return radius; }
    void apply(BitmapData& pixels) const override;

    /// In pixels.
    int radius;
};

/// A halo of one colour behind the object.
class GlowFilter : public BitmapFilter {
public:
    explicit GlowFilter(std::uint32_t color = 0xFFFFFF, int radius = 3) : color(color), radius(radius) {}

    int margin() const override { return radius; }
    void apply(BitmapData& pixels) const override;

    std::uint32_t color;
    /// In pixels.
    int radius;
};

} // namespace platform
