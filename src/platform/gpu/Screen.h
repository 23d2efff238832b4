#pragma once

#include "platform/gpu/GpuContext.h"

namespace platform {

class GpuSurface;

/// Where a picture of one size is shown in a window of another: as large as it fits, with its own shape,
/// in the middle.
Rectangle fittedArea(Point picture, Point window);

/// The picture that the player sees: the GPU surface's frame, with the display tree drawn over it.
class Screen {
public:
    /// With a GPU, the driver's context must be current for as long as the screen exists.
    Screen(GpuContext::Target target, bool hasGpu);
    Screen(const Screen&) = delete;
    ~Screen();

    const std::shared_ptr<GpuDevice>& device() const { return _device; }
    GpuContext& context() const { return *_context; }

    /// Writes off everything that was made in the driver's old context, and goes on in its current one.
    void replaceDevice();

    /// Starts a picture of this size with the surface's frame, or with white when it has none. A frame that
    /// was drawn onto this screen since `Application::update` is the picture's start already.
    void begin(int width, int height, const GpuSurface& surface);

private:
    void createDevice(bool hasGpu);

    GpuContext::Target _target;
    std::shared_ptr<GpuDevice> _device;
    std::unique_ptr<GpuContext> _context;
    Shader _copyShader;
    std::shared_ptr<VertexBuffer> _corners;
    std::shared_ptr<IndexBuffer> _triangles;
};

} // namespace platform
