/*
 * Keeps what belongs to one life of the driver's context: its limits, read once at construction,
 * the linked programs and a reusable pixel buffer. `program` looks a source up by its key and
 * compiles it on a miss, which fixes the attribute locations and lays the constants out in
 * registers. `GpuContext` relies on that layout to feed streams and uniforms. Without a live
 * device, a new source gets an empty program and the driver is not called.
 */
#include "platform/gpu/GpuDevice.h"

#include "platform/core/Error.h"
#include "platform/gpu/Shader.h"

#include <GLES2/gl2.h>
#include <bit>

namespace platform {

static_assert(std::endian::native == std::endian::little, "swapRedAndBlue assumes this byte order");

namespace {

constexpr int REQUIRED_TEXTURE_SIZE = 2048;

// Positions reach tens of thousands, and texture coordinates must tell 2048 pixels apart.
constexpr const char* VERTEX_PREAMBLE = "#version 100\n"
                                        "precision highp float;\n";
// ES 2 gives fragment shaders no default float precision and leaves highp optional there, hence
// the fallback.
constexpr const char* FRAGMENT_PREAMBLE = "#version 100\n"
                                          "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
                                          "precision highp float;\n"
                                          "#else\n"
                                          "precision mediump float;\n"
                                          "#endif\n";

void check(GLuint name, GLenum status, decltype(glGetShaderiv) getStatus,
           decltype(glGetShaderInfoLog) getLog) {
    GLint succeeded = GL_FALSE;
    getStatus(name, status, &succeeded);
    if (succeeded)
        return;
    // Zero-filled, so the text is a valid empty string even if the driver writes no log; a longer
    // log is cut to fit.
    std::array<char, 1024> log{};
    getLog(name, log.size(), nullptr, log.data());
    throw Error(std::string("Cannot build shader: ") + log.data());
}

void attachStage(GLuint program, GLenum stage, const char* preamble, const std::string& text) {
    const GLuint shader = glCreateShader(stage);
    // The preamble goes first because `#version` must precede all other code. The null lengths
    // passed below mean that both parts end in a zero.
    const std::array parts{preamble, text.c_str()};
    glShaderSource(shader, parts.size(), parts.data(), nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader); // It goes with the program.
    // The status can still be read after the deletion, since an attached shader survives until its
    // program lets go of it.
    check(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
}

GpuProgram compile(const ShaderSource& source) {
    GpuProgram program{.name = glCreateProgram()};
    attachStage(program.name, GL_VERTEX_SHADER, VERTEX_PREAMBLE, source.vertex);
    attachStage(program.name, GL_FRAGMENT_SHADER, FRAGMENT_PREAMBLE, source.fragment);
    // Locations count only if bound before linking. The input at position n gets location n, the
    // stream number that `selectStreams` uses.
    for (const auto& input : source.inputs)
        glBindAttribLocation(program.name, program.inputCount++, input.name.c_str());
    glLinkProgram(program.name);
    check(program.name, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);

    // Constants take registers in their declared order: sizes of 4, 1 and 4 start at 0, 4 and 5.
    int nextRegister = 0;
    for (const auto& [name, registers] : source.constants) {
        program.uniforms.push_back(
            {glGetUniformLocation(program.name, name.c_str()), nextRegister, registers == 4});
        nextRegister += registers;
    }
    return program;
}

std::string keyOf(const ShaderSource& source) {
    std::string key = source.vertex + source.fragment;
    for (const auto& input : source.inputs)
        key += " " + input.name;
    for (const auto& constant : source.constants)
        key += " " + constant.name;
    return key;
}

} // namespace

GpuDevice::GpuDevice(bool hasGpu) : _hasGpu(hasGpu) {
    if (!hasGpu)
        return;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);
    if (_maxTextureSize < REQUIRED_TEXTURE_SIZE)
        throw Error("The GPU cannot hold textures of 2048 x 2048 pixels");
    // A null answer from the driver counts as the extension being absent.
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    _repeatsAnySize =
        extensions && std::string_view(extensions).find("GL_OES_texture_npot") != std::string_view::npos;
    glDisable(GL_DITHER);
}

const GpuProgram& GpuDevice::program(const ShaderSource& source) {
    std::string key = keyOf(source);
    // Entries of a `std::map` stay in place as others are added, so a context may keep a pointer
    // to its program. A failed compilation throws before anything is stored.
    auto found = _programs.find(key);
    if (found == _programs.end())
        found = _programs.emplace(std::move(key), isLive() ? compile(source) : GpuProgram{}).first;
    return found->second;
}

std::span<std::uint32_t> GpuDevice::scratchPixels(std::size_t count) {
    // Grows but never shrinks, and old content remains. Growing may move the memory, so a span is
    // good only until the next call.
    if (_scratchPixels.size() < count)
        _scratchPixels.resize(count);
    return {_scratchPixels.data(), count};
}

} // namespace platform
