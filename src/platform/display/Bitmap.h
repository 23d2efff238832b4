#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

/// Shows pixels, smoothed, with their top-left corner at its origin.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr) : _bitmapData(std::move(data)) {}

    const std::shared_ptr<BitmapData>& bitmapData() const { return _bitmapData; }

protected:
    const Drawing* drawing() const override { return _bitmapData.get(); }

private:
    std::shared_ptr<BitmapData> _bitmapData;
};

} // namespace platform
