/*
 * Holds a program's constants and texture on the CPU and loads them into a `GpuContext` whenever
 * the shader is bound. The constructor lays the declared constants out in consecutive registers,
 * which the setters then change by index. `bind` first has `prepare` fetch the program from the
 * context's device, so new constant values reach a context only at the next `bind`.
 */
#include "platform/gpu/Shader.h"

#include "platform/core/Error.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"

#include <algorithm>

namespace platform {

Shader::Shader(ShaderSource source) : _source(std::move(source)) {
    const auto identity = registersOf({});
    for (const auto& [name, registers] : _source.constants) {
        if (registers == 4)
            _constants.insert(_constants.end(), identity.begin(), identity.end());
        else if (registers == 1)
            _constants.emplace_back();
        else
            throw Error("Shader constant is neither a vector nor a matrix: " + name);
    }
    // `bind` copies the registers and numbers the streams without checks of its own, so it relies
    // on these limits.
    if (_constants.size() > REGISTER_COUNT || _source.inputs.size() > GpuContext::STREAM_COUNT)
        throw Error("Shader has too many constants or inputs");
}

Shader::~Shader() = default;

void Shader::prepare(const GpuContext& context) {
    // Owning the device keeps `_program` valid and its address from being reused, so a different
    // pointer does mean a new device.
    if (_device != context._device) {
        _program = &context._device->program(_source);
        _device = context._device;
    }
}

void Shader::bind(GpuContext& context, const VertexBuffer& vertices) {
    prepare(context);
    context._program = _program;
    context._wrap = _source.wrap;
    context.setTexture(_texture.get());
    std::ranges::copy(_constants, context._constants.begin());

    int stream = 0;
    int offset = 0;
    // Offsets count floats: inputs of 2 and 4 floats start at 0 and 2.
    for (const auto& input : _source.inputs) {
        context.setVertexBufferAt(stream++, &vertices, offset, input.floats);
        offset += input.floats;
    }
}

void Shader::unbind(GpuContext& context) {
    context.setTexture(nullptr);
    for (int stream = 0; stream < std::ssize(_source.inputs); ++stream)
        context.setVertexBufferAt(stream, nullptr);
}

Float4 Shader::constant(int index) const {
    // `at` throws for an index beyond the declared registers.
    return _constants.at(index);
}

void Shader::setConstant(int index, const Float4& value) {
    _constants.at(index) = value;
}

Matrix3D Shader::matrixConstant(int firstIndex) const {
    Matrix3D matrix;
    for (auto& row : matrix.rows)
        std::ranges::copy(_constants.at(firstIndex++), row.begin());
    return matrix;
}

void Shader::setConstant(int firstIndex, const Matrix3D& matrix) {
    for (const Float4& row : registersOf(matrix))
        setConstant(firstIndex++, row);
}

std::array<Float4, 4> registersOf(const Matrix3D& matrix) {
    std::array<Float4, 4> registers;
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t column = 0; column < 4; ++column)
            registers[row][column] = static_cast<float>(matrix.rows[row][column]);
    return registers;
}

} // namespace platform
