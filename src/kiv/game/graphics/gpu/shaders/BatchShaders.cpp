/*
 * Holds the two programs that draw batched sprites, one that copies texels and one that also tints
 * them. Tints travel with the vertices instead of in constants, so sprites with different tints
 * can share one draw call. The projection comes first among the constants, where `PROJECTION`
 * expects it.
 */
#include "kiv/game/graphics/gpu/shaders/BatchShaders.h"

namespace kiv {

BatchTextureShader::BatchTextureShader()
    : BatchShaderBase({
          .inputs = {{"pos", 2}, {"uv", 2}},
          .constants = {{"projection", 4}},
          .vertex = R"(
              attribute vec2 pos, uv;
              uniform mat4 projection;
              varying vec2 tuv;
              void main() {
                  gl_Position = projection * vec4(pos, 0.0, 1.0);
                  tuv = uv;
              })",
          .fragment = R"(
              uniform sampler2D picture;
              varying vec2 tuv;
              void main() { gl_FragColor = texture2D(picture, tuv); })",
      }) {}

// The inputs add up to the 12 floats of a `ColorTextureVertexData` vertex and must keep its order,
// offsets before multipliers. With multipliers of 1 and a green offset of 0.2, a half-transparent
// red texel (0.5, 0, 0, 0.5) becomes (0.5, 0.1, 0, 0.5).
BatchColorTransformTextureShader::BatchColorTransformTextureShader()
    : BatchShaderBase({
          .inputs = {{"pos", 2}, {"uv", 2}, {"inColorOffsets", 4}, {"inColorMultipliers", 4}},
          .constants = {{"projection", 4}},
          .vertex = R"(
              attribute vec2 pos, uv;
              attribute vec4 inColorOffsets, inColorMultipliers;
              uniform mat4 projection;
              varying vec2 tuv;
              varying vec4 offsets, multipliers;
              void main() {
                  gl_Position = projection * vec4(pos, 0.0, 1.0);
                  tuv = uv;
                  offsets = inColorOffsets;
                  multipliers = inColorMultipliers;
              })",
          .fragment = R"(
              uniform sampler2D picture;
              varying vec2 tuv;
              varying vec4 offsets, multipliers;
              void main() {
                  vec4 texel = texture2D(picture, tuv);
                  gl_FragColor = texel * multipliers + texel.a * offsets;
              })",
      }) {}

} // namespace kiv
