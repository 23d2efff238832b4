#include "platform/gpu/Screen.h"

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuSurface.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

ShaderSource copySource() {
    return {.inputs = {{"pos", 2}},
            .vertex = R"(
                attribute vec2 pos;
                varying vec2 uv;
                void main() {
                    uv = pos * 0.5 + 0.5;
                    gl_Position = vec4(pos, 0.0, 1.0);
                })",
            .fragment = R"(
                uniform sampler2D frame;
                varying vec2 uv;
                void main() {
                    gl_FragColor = vec4(texture2D(frame, uv).rgb, 1.0);
                })"};
}

} // namespace

Rectangle fittedArea(Point picture, Point window) {
    const double scale = std::min(window.x / picture.x, window.y / picture.y);
    const Point size{std::round(picture.x * scale), std::round(picture.y * scale)};
    return {std::round((window.x - size.x) / 2), std::round((window.y - size.y) / 2), size.x, size.y};
}

Screen::Screen(GpuContext::Target target, bool hasGpu) : _target(target), _copyShader(copySource()) {
    createDevice(hasGpu);
}

Screen::~Screen() {
    _device->lose();
}

void Screen::replaceDevice() {
    _device->lose();
    createDevice(_device->hasGpu());
}

void Screen::begin(int width, int height, const GpuSurface& surface) {
    _context->configureBackBuffer(width, height);
    const auto& level = surface.context();
    // The level drew into this picture already, in the update before it.
    if (level && level->takeFrameOnScreen()) {
        _context->beginWithoutClearing();
        return;
    }
    const Texture* frame = level ? level->presentedFrame() : nullptr;
    if (!frame) {
        _context->clear(1, 1, 1);
        return;
    }
    // A frame of the screen's size is copied texel for texel. One of another shape, as while a new size is
    // got ready, keeps its own between black bars, and so does the display tree drawn over it.
    const bool fits = frame->width() == width && frame->height() == height;
    const Rectangle shown =
        fittedArea({static_cast<double>(frame->width()), static_cast<double>(frame->height())},
                   {static_cast<double>(width), static_cast<double>(height)});
    if (shown.width < width || shown.height < height) {
        _context->clear(0, 0, 0);
        _context->showWithin(shown);
    }
    // Else the frame covers the whole picture, so nothing beneath it needs clearing.
    _context->beginWithoutClearing();
    _copyShader.bind(*_context, *_corners);
    _context->setTexture(frame, fits ? TextureFilter::Nearest : TextureFilter::Linear);
    _context->setBlendFactors(BlendFactor::One, BlendFactor::Zero);
    _context->drawTriangles(*_triangles, 0, 2);
    _copyShader.unbind(*_context);
}

void Screen::createDevice(bool hasGpu) {
    _device = std::make_shared<GpuDevice>(hasGpu);
    _context = std::make_unique<GpuContext>(_device, _target);
    _corners = _context->createVertexBuffer(4, 2);
    _corners->upload(std::array<float, 8>{-1, -1, 1, -1, 1, 1, -1, 1});
    _triangles = _context->createIndexBuffer(6);
    _triangles->upload(std::array<std::uint16_t, 6>{0, 1, 2, 0, 2, 3});
}

} // namespace platform
