#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct ShaderSource;

/// A compiled and linked `ShaderSource`.
struct GpuProgram {
    struct Uniform {
        int location;
        int firstRegister;
        bool isMatrix;
    };

    unsigned name = 0;
    int inputCount = 0;
    std::vector<Uniform> uniforms;
};

/// One life of the driver's context, which everything made in it refers to.
/// The driver reuses names after a loss, so nothing may reach it through a device that is no longer live.
class GpuDevice {
public:
    /// With a GPU, the driver's context must be current until `lose`.
    explicit GpuDevice(bool hasGpu);

    bool hasGpu() const { return _hasGpu; }
    bool isLost() const { return _lost; }
    bool isLive() const { return _hasGpu && !_lost; }
    void lose() { _lost = true; }

    /// While this is off, resources are still kept up to date but frames are not drawn.
    void setDrawing(bool drawing) { _drawing = drawing; }
    bool isDrawing() const { return isLive() && _drawing; }

    int maxTextureSize() const { return _maxTextureSize; }
    bool repeatsAnySize() const { return _repeatsAnySize; }

    /// Compiles each source once. The program lasts as long as the device.
    const GpuProgram& program(const ShaderSource& source);

    /// Reused by uploads, so that a texture that changes every frame allocates nothing.
    std::span<std::uint32_t> scratchPixels(std::size_t count);

    /// The buffers and textures that have not been disposed.
    int resourceCount() const { return _resourceCount; }

private:
    friend class GpuResource;

    bool _hasGpu;
    bool _lost = false;
    bool _drawing = true;
    int _maxTextureSize = 4096;
    bool _repeatsAnySize = false;
    int _resourceCount = 0;
    std::map<std::string, GpuProgram> _programs;
    std::vector<std::uint32_t> _scratchPixels;
};

/// Turns 0xAARRGGBB into the driver's bytes R, G, B, A, and back.
constexpr std::uint32_t swapRedAndBlue(std::uint32_t pixel) {
    return (pixel & 0xFF00FF00) | (pixel >> 16 & 0xFF) | (pixel & 0xFF) << 16;
}

} // namespace platform
