#pragma once

#include <memory>

namespace platform {

class GpuDevice;

/// Something that lives in the GPU's memory until it is disposed or destroyed, or its context is lost.
/// From then on it is inert: uploads to it and draws with it do nothing.
class GpuResource {
public:
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;

    bool isValid() const;
    void dispose();

protected:
    enum class Kind { Buffer, Texture };

    GpuResource(std::shared_ptr<GpuDevice> device, Kind kind);
    ~GpuResource();

    /// Binds the resource to a target of the driver; false when there is nothing to bind.
    bool bind(unsigned target) const;
    /// Only while the resource is valid.
    GpuDevice& device() const { return *_device; }

private:
    friend class GpuContext;

    std::shared_ptr<GpuDevice> _device;
    Kind _kind;
    unsigned _name = 0;
};

} // namespace platform
