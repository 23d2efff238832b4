#pragma once

#include "platform/core/Object.h"
#include "platform/gpu/Matrix3D.h"

#include <string>
#include <vector>

namespace platform {

class GpuContext;
class GpuDevice;
class Texture;
class VertexBuffer;
struct GpuProgram;

/// The content of one constant register.
using Float4 = std::array<float, 4>;

enum class TextureWrap { Clamp, Repeat };
/// `Nearest` gives the same pixels as `Linear`, and costs a software rasteriser less, where texels meet
/// pixels one to one.
enum class TextureFilter { Linear, Nearest };

/// A program in the OpenGL ES 2 shading language, without version or precision lines.
struct ShaderSource {
    struct Input {
        std::string name;
        int floats;
    };
    struct Constant {
        std::string name;
        /// 1 for a `vec4`; 4 for a `mat4`, to be used as `matrix * vec4(pos, 0.0, 1.0)`.
        int registers = 1;
    };

    /// The attributes, in the order of their streams and of their floats within a vertex.
    std::vector<Input> inputs;
    /// The uniforms, which take up the registers in this order from 0.
    std::vector<Constant> constants;
    std::string vertex;
    /// May have one `sampler2D` of any name, which is filtered as `GpuContext::setTexture` says.
    std::string fragment;
    TextureWrap wrap = TextureWrap::Clamp;
};

/// The base of shader classes: a program with its own values for its constants and its sampler.
/// The program is compiled when it is first bound, and again after the context was lost.
class Shader : public virtual Object {
public:
    static constexpr int REGISTER_COUNT = 16;

    explicit Shader(ShaderSource source);
    ~Shader() override;

    /// Compiles the program for the context's device now, which would otherwise happen at the first `bind`.
    void prepare(const GpuContext& context);
    /// Selects the program, loads this shader's constants and texture, and feeds its inputs from
    /// `vertices`. Whatever is set on the context afterwards takes their place.
    void bind(GpuContext& context, const VertexBuffer& vertices);
    /// Clears the sampler and the streams that `bind` set.
    void unbind(GpuContext& context);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void setTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }

    /// Matrices start as the identity and vectors as zero.
    Float4 constant(int index) const;
    void setConstant(int index, const Float4& value);
    Matrix3D matrixConstant(int firstIndex) const;
    void setConstant(int firstIndex, const Matrix3D& matrix);

private:
    ShaderSource _source;
    std::vector<Float4> _constants;
    std::shared_ptr<Texture> _texture;
    /// The program belongs to this device.
    std::shared_ptr<GpuDevice> _device;
    const GpuProgram* _program = nullptr;
};

/// A matrix as four registers, one row in each.
std::array<Float4, 4> registersOf(const Matrix3D& matrix);

} // namespace platform
