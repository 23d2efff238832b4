/*
 * Turns recorded settings into OpenGL ES calls. The setters only store blend factors, streams,
 * constants and the texture; `drawTriangles` hands all of them to the driver at each draw, since
 * contexts on one device share its state. A frame runs from `clear` or `beginWithoutClearing`
 * through the draws to `present`. `begin` decides once per frame whether an offscreen context
 * draws into its own texture or into the target of its screen, and `selectTarget` follows that
 * decision. Without a live device no driver call is made, and while drawing is switched off,
 * frames are skipped too.
 */
#include "platform/gpu/GpuContext.h"

#include "platform/core/Error.h"
#include "platform/gpu/GpuDevice.h"

#include <GLES2/gl2.h>
#include <algorithm>

namespace platform {

namespace {

GLenum driverFactor(BlendFactor factor) {
    // Indexed by the enumerator's value, so the order must stay that of `BlendFactor`.
    constexpr std::array<GLenum, 4> factors{GL_ZERO, GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    return factors.at(static_cast<std::size_t>(factor));
}

/// The driver takes offsets into a buffer in the guise of pointers.
const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}

} // namespace

GpuContext::GpuContext(std::shared_ptr<GpuDevice> device, Target target)
    : _device(std::move(device)), _target(target) {
    // A window context keeps the name 0, which stands for the framebuffer that the driver itself
    // provides.
    if (_target == Target::Offscreen && _device->isLive())
        glGenFramebuffers(1, &_framebuffer);
}

GpuContext::~GpuContext() {
    if (_framebuffer && _device->isLive())
        glDeleteFramebuffers(1, &_framebuffer);
}

bool GpuContext::isLost() const {
    return _device->isLost();
}

bool GpuContext::hasGpu() const {
    return _device->hasGpu();
}

bool GpuContext::repeatsAnySize() const {
    return _device->repeatsAnySize();
}

int GpuContext::maxTextureSize() const {
    return _device->maxTextureSize();
}

void GpuContext::configureBackBuffer(int width, int height) {
    // At least one pixel each way, so that `resizeFrame` never asks for an empty texture.
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _shownArea.reset();
}

void GpuContext::clear(double red, double green, double blue, double alpha) {
    if (!begin())
        return;
    glClearColor(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                 static_cast<float>(alpha));
    // Clearing ignores the viewport, so a window with a shown area is cleared outside that area
    // too.
    glClear(GL_COLOR_BUFFER_BIT);
}

void GpuContext::beginWithoutClearing() {
    begin();
}

bool GpuContext::begin() {
    _drawCalls = 0;
    _onScreen = false;
    if (!_device->isDrawing())
        return false;
    _onScreen = drawsOnScreen();
    // The screen may not have begun its own frame yet, so its texture is brought here to the size
    // that `drawOnto` gave it. A window has no texture to resize.
    if (_onScreen && _screen->_target == Target::Offscreen)
        _screen->resizeFrame();
    else if (!_onScreen && _target == Target::Offscreen)
        resizeFrame();
    selectTarget();
    return true;
}

// Both contexts must share a device, because names of one driver context mean nothing in another.
// With a limit of 2048, a frame of 3000 x 1000 fails the last test and gets its own texture of
// 2048 x 1000.
bool GpuContext::drawsOnScreen() const {
    // A frame larger than a texture is stretched onto the screen, and so is not drawn straight into it.
    return _target == Target::Offscreen && _screen && _mayDrawOnScreen && _screen->_device == _device &&
           _width == _screenWidth && _height == _screenHeight &&
           std::max(_width, _height) <= maxTextureSize();
}

void GpuContext::present() {
    // Handed to the driver now: it would otherwise wait for the screen's own drawing, and hold the textures
    // that it draws from until then, such as those of a level that is unloaded in between.
    if (_onScreen && _device->isDrawing())
        glFlush();
    _mayDrawOnScreen = false;
    // The same answer is kept twice: this one holds until the next `present`, while the other is
    // used up by `takeFrameOnScreen` and dropped by `drawOnto`.
    _shownOnScreen = _onScreen;
    _onScreenToShow = _onScreen;
    // A frame drawn onto the screen leaves `_frame` untouched, so the flag keeps its value for the
    // older content there.
    if (!_onScreen)
        _presented = true;
}

const Texture* GpuContext::presentedFrame() const {
    return _presented && !isLost() ? _frame.get() : nullptr;
}

void GpuContext::drawOnto(GpuContext* screen, int width, int height) {
    _screen = screen;
    _screenWidth = width;
    _screenHeight = height;
    _onScreenToShow = false;
    // Asked for again by each frame that may go there, should the last one have stopped short of `present`.
    _mayDrawOnScreen = false;
    // This also drops the screen's shown area, so `showWithin` has to come after it.
    if (screen)
        screen->configureBackBuffer(width, height);
}

std::vector<std::uint32_t> GpuContext::readPixels() {
    const std::ptrdiff_t width = _width;
    std::vector<std::uint32_t> pixels(width * _height);
    if (!_device->isLive())
        return pixels;
    selectTarget();
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The driver delivers the bottom row first. Of three rows, 0 and 2 change places and the loop
    // ends at the middle one.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(&pixels[top * width], &pixels[(top + 1) * width], &pixels[bottom * width]);
    // The bytes R, G, B, A read as 0xAABBGGRR in a little-endian word: 0x00332211 becomes
    // 0x00112233, and then 0xFF112233.
    for (auto& pixel : pixels)
        pixel = swapRedAndBlue(pixel) | 0xFF000000;
    return pixels;
}

std::shared_ptr<VertexBuffer> GpuContext::createVertexBuffer(int vertexCount, int floatsPerVertex) {
    return std::make_shared<VertexBuffer>(_device, vertexCount, floatsPerVertex);
}

std::shared_ptr<IndexBuffer> GpuContext::createIndexBuffer(int indexCount) {
    return std::make_shared<IndexBuffer>(_device, indexCount);
}

std::shared_ptr<Texture> GpuContext::createTexture(int width, int height) {
    return std::make_shared<Texture>(_device, width, height);
}

void GpuContext::setBlendFactors(BlendFactor source, BlendFactor destination) {
    _sourceFactor = source;
    _destinationFactor = destination;
}

void GpuContext::setVertexBufferAt(int stream, const VertexBuffer* buffer, int offset, int floats) {
    // In a vertex of 5 floats, offset 3 leaves room for 2 floats but not for 3. A null buffer
    // skips the test, as it only clears the stream.
    if (buffer && (offset < 0 || floats < 1 || floats > 4 || offset + floats > buffer->floatsPerVertex()))
        throw Error("The stream does not lie within a vertex");
    _streams.at(stream) = {buffer, offset, floats};
}

void GpuContext::setConstant(int index, const Float4& value) {
    _constants.at(index) = value;
}

void GpuContext::setConstant(int firstIndex, const Matrix3D& matrix) {
    for (const Float4& row : registersOf(matrix))
        setConstant(firstIndex++, row);
}

void GpuContext::drawTriangles(const IndexBuffer& indices, int firstIndex, int triangleCount) {
    if (!_program)
        throw Error("No shader is bound");
    // Measured against the uploaded indices, not the buffer's room: after an upload of 6, a draw
    // from index 3 may have one triangle, and two would throw.
    if (firstIndex < 0 || triangleCount < 0 || firstIndex + 3 * triangleCount > indices.uploadedCount())
        throw Error("The triangles do not lie within their index buffer");
    // Counted before the driver is involved, so the number is the same without a GPU.
    ++_drawCalls;
    // A disposed buffer or texture makes its step return false, which drops the whole draw without
    // an error. A stream that was never set throws instead.
    if (!_device->isDrawing() || !indices.bind(GL_ELEMENT_ARRAY_BUFFER) || !selectStreams() ||
        !selectTexture())
        return;

    selectTarget();
    glUseProgram(_program->name);
    loadConstants();
    // These factors simply overwrite the target, so blending can be off for the same result.
    const bool replaces = _sourceFactor == BlendFactor::One && _destinationFactor == BlendFactor::Zero;
    (replaces ? glDisable : glEnable)(GL_BLEND);
    glBlendFunc(driverFactor(_sourceFactor), driverFactor(_destinationFactor));
    glDrawElements(GL_TRIANGLES, 3 * triangleCount, GL_UNSIGNED_SHORT,
                   bufferOffset(firstIndex * sizeof(std::uint16_t)));
}

void GpuContext::resizeFrame() {
    // A window that is larger than any texture shows a smaller frame, stretched.
    const int width = std::min(_width, maxTextureSize());
    const int height = std::min(_height, maxTextureSize());
    // Keeping a texture of the right size also keeps the last frame available. A new one has no
    // picture yet, which is why `_presented` is reset with it.
    if (_frame && _frame->width() == width && _frame->height() == height)
        return;
    _frame = createTexture(width, height);
    _presented = false;
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _frame->_name, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw Error("The GPU cannot draw into an offscreen frame");
}

void GpuContext::selectTarget() {
    if (_onScreen)
        return _screen->selectTarget();
    // Bound again for each draw, because another context may have selected its own target in
    // between.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // Only offscreen contexts have a `_frame`, so the shown area counts for windows alone. A
    // frame's viewport follows its texture, which may be smaller than the back buffer.
    if (!_frame && _shownArea)
        glViewport(static_cast<GLint>(_shownArea->x), static_cast<GLint>(_shownArea->y),
                   static_cast<GLsizei>(_shownArea->width), static_cast<GLsizei>(_shownArea->height));
    else
        glViewport(0, 0, _frame ? _frame->width() : _width, _frame ? _frame->height() : _height);
}

bool GpuContext::selectStreams() {
    for (int index = 0; index < STREAM_COUNT; ++index) {
        // Enabled arrays are driver state that outlasts a draw, so those this shader does not read
        // are switched off rather than left on an earlier buffer.
        if (index >= _program->inputCount) {
            glDisableVertexAttribArray(index);
            continue;
        }
        const auto& [buffer, offset, floats] = _streams[index];
        if (!buffer)
            throw Error("Vertex stream is not set: " + std::to_string(index));
        // `glVertexAttribPointer` captures the buffer bound at that moment, so each stream binds
        // its own first.
        if (!buffer->bind(GL_ARRAY_BUFFER))
            return false;
        // In bytes: 5 floats per vertex give a stride of 20, and an offset of 3 floats starts at
        // byte 12.
        const auto stride = static_cast<GLsizei>(buffer->floatsPerVertex() * sizeof(float));
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, floats, GL_FLOAT, GL_FALSE, stride,
                              bufferOffset(offset * sizeof(float)));
    }
    return true;
}

bool GpuContext::selectTexture() {
    if (!_texture) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return true;
    }
    if (!_texture->bind(GL_TEXTURE_2D))
        return false;
    // Wrap and filter are stored in the texture object, not in the context, so they are set at
    // each draw in case the texture was last used with others.
    const GLint wrap = _wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GLint filter = _filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Neither filter needs mipmaps. The driver's default for minifying does, and a texture without
    // them would then sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    return true;
}

void GpuContext::loadConstants() {
    for (const auto& [location, firstRegister, isMatrix] : _program->uniforms) {
        if (!isMatrix) {
            glUniform4fv(location, 1, _constants[firstRegister].data());
            continue;
        }
        // ES 2 accepts only GL_FALSE for transposing, so the registers, one row each, are
        // rearranged into columns here. Index 6 is column 1, row 2: component 1 of register
        // `firstRegister` + 2.
        std::array<float, 16> columns;
        for (std::size_t index = 0; index < columns.size(); ++index)
            columns[index] = _constants[firstRegister + index % 4][index / 4];
        glUniformMatrix4fv(location, 1, GL_FALSE, columns.data());
    }
}

} // namespace platform
