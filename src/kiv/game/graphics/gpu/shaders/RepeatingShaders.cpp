/*
 * Builds three GLSL programs from one template that tiles a texture over a unit quad; they differ
 * just in the colour expression and the constants it uses. The order in which constants are listed
 * has to match the register numbers in the header.
 */
#include "kiv/game/graphics/gpu/shaders/RepeatingShaders.h"

namespace kiv {
namespace {

/// A program whose output is `color`, an expression of `texel` and the given constants.
ShaderSource repeatingSource(std::initializer_list<std::string> colorConstants, const std::string& color) {
    // The uv is computed from the moved corner, so the picture stays in place when rows are cut.
    // With rows (0.25, 0.75), pos.y 0 becomes 0.25 and pos.y 1 becomes 0.75.
    ShaderSource source{
        .inputs = {{"pos", 2}, {"uv", 2}},
        .constants = {{"transform", 4}},
        .vertex = R"(
            attribute vec2 pos, uv;
            uniform mat4 transform;
            uniform vec4 uvTransform;
            uniform vec4 rows;
            varying vec2 tuv;
            void main() {
                // The unit quad's corners are 0 or 1, so each takes its row exactly.
                vec2 corner = vec2(pos.x, pos.y * rows.y + (1.0 - pos.y) * rows.x);
                gl_Position = transform * vec4(corner, 0.0, 1.0);
                tuv = corner * uvTransform.zw + uvTransform.xy;
            })",
        .wrap = TextureWrap::Repeat,
    };
    // The colour constants follow the four transform registers: offsets 4 and multipliers 5 push
    // uvTransform to 6 and rows to 7.
    for (const std::string& name : colorConstants) {
        source.constants.push_back({name});
        source.fragment += "uniform vec4 " + name + ";";
    }
    source.constants.push_back({"uvTransform"});
    source.constants.push_back({"rows"});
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

// Scaling the offsets by alpha keeps an all-zero texel at zero.
ColorTransformedTextureShader::ColorTransformedTextureShader()
    : TransformShaderBase(repeatingSource({"colorOffsets", "colorMultipliers"},
                                          "texel * colorMultipliers + texel.a * colorOffsets")) {}

} // namespace kiv
