/*
 * Ties a driver name to the device it was made in, which is called only while live and counts its
 * resources either way.
 */
#include "platform/gpu/GpuResource.h"

#include "platform/gpu/GpuDevice.h"

#include <GLES2/gl2.h>

namespace platform {

GpuResource::GpuResource(std::shared_ptr<GpuDevice> device, Kind kind)
    : _device(std::move(device)), _kind(kind) {
    ++_device->_resourceCount;
    if (_device->isLive())
        (_kind == Kind::Buffer ? glGenBuffers : glGenTextures)(1, &_name);
}

GpuResource::~GpuResource() {
    dispose();
}

bool GpuResource::isValid() const {
    // Also true without a GPU, where `bind` returns false.
    return _device && !_device->isLost();
}

void GpuResource::dispose() {
    if (!_device)
        return;
    if (_device->isLive())
        (_kind == Kind::Buffer ? glDeleteBuffers : glDeleteTextures)(1, &_name);
    --_device->_resourceCount;
    // Makes a second call return early, such as the destructor's after an explicit `dispose`, so
    // the count drops once.
    _device = nullptr;
}

bool GpuResource::bind(unsigned target) const {
    if (!_device || !_device->isLive())
        return false;
    (_kind == Kind::Buffer ? glBindBuffer : glBindTexture)(target, _name);
    return true;
}

} // namespace platform
