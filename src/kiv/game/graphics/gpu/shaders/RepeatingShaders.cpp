#include "kiv/game/graphics/gpu/shaders/RepeatingShaders.h"

namespace kiv {
namespace {

/// A program whose output is `color`, an expression of `texel` and the given constants.
ShaderSource repeatingSource(std::initializer_list<std::string> colorConstants, const std::string& color) {
    ShaderSource source{
        .inputs = {{"pos", 2}, {"uv", 2}},
        .constants = {{"transform", 4}},
        .vertex = R"(
            attribute vec2 pos, uv;
            uniform mat4 transform;
            uniform vec4 uvTransform;
            varying vec2 tuv;
            void main() {
                gl_Position = transform * vec4(pos, 0.0, 1.0);
                tuv = uv * uvTransform.zw + uvTransform.xy;
            })",
        .wrap = TextureWrap::Repeat,
    };
    for (const std::string& name : colorConstants) {
        source.constants.push_back({name});
        source.fragment += "uniform vec4 " + name + ";";
    }
    source.constants.push_back({"uvTransform"});
    source.fragment += R"(
        uniform sampler2D picture;
        varying vec2 tuv;
        void main() {
            vec4 texel = texture2D(picture, tuv);
            gl_FragColor = )";
    source.fragment += color + "; }";
    return source;
}

} // namespace

TextureShader::TextureShader() : TransformShaderBase(repeatingSource({}, "texel")) {}

ColorMultipliedTextureShader::ColorMultipliedTextureShader()
    : TransformShaderBase(repeatingSource({"colorMultipliers"}, "texel * colorMultipliers")) {}

ColorTransformedTextureShader::ColorTransformedTextureShader()
    : TransformShaderBase(repeatingSource({"colorOffsets", "colorMultipliers"},
                                          "texel * colorMultipliers + texel.a * colorOffsets")) {}

} // namespace kiv
