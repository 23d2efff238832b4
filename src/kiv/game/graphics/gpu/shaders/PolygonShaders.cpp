/*
 * Holds the programs for untextured polygons, which differ in where the colour comes from: the
 * vertices, the vertices with a tint applied, or a single constant. All of them place a vertex
 * with one matrix, the first of their constants.
 */
#include "kiv/game/graphics/gpu/shaders/PolygonShaders.h"

namespace kiv {
namespace {

// Shared by the two programs with coloured vertices, so both vertex sources must declare and write
// a `vec4` named `shade`.
constexpr const char* SHADE_FRAGMENT = R"(
    varying vec4 shade;
    void main() { gl_FragColor = shade; })";

} // namespace

ColorShader::ColorShader()
    : TransformShaderBase({
          .inputs = {{"pos", 2}, {"color", 4}},
          .constants = {{"transform", 4}},
          .vertex = R"(
              attribute vec2 pos;
              attribute vec4 color;
              uniform mat4 transform;
              varying vec4 shade;
              void main() {
                  gl_Position = transform * vec4(pos, 0.0, 1.0);
                  shade = color;
              })",
          .fragment = SHADE_FRAGMENT,
      }) {}

// The tint is applied once for each vertex and the result is interpolated. Multiplying and adding
// are linear, so this gives the same colours as tinting each pixel. A channel of 0.5 with a
// multiplier of 0.5 and an offset of 0.25 stays 0.5.
TransformedColorShader::TransformedColorShader()
    : TransformShaderBase({
          .inputs = {{"pos", 2}, {"color", 4}},
          .constants = {{"transform", 4}, {"colorOffsets"}, {"colorMultipliers"}},
          .vertex = R"(
              attribute vec2 pos;
              attribute vec4 color;
              uniform mat4 transform;
              uniform vec4 colorOffsets, colorMultipliers;
              varying vec4 shade;
              void main() {
                  gl_Position = transform * vec4(pos, 0.0, 1.0);
                  shade = color * colorMultipliers + colorOffsets;
              })",
          .fragment = SHADE_FRAGMENT,
      }) {}

// The position is the only input, which matches the two floats per vertex of
// `StaticColorPolygonRenderer`.
StaticColorShader::StaticColorShader()
    : TransformShaderBase({
          .inputs = {{"pos", 2}},
          .constants = {{"transform", 4}, {"color"}},
          .vertex = R"(
              attribute vec2 pos;
              uniform mat4 transform;
              void main() { gl_Position = transform * vec4(pos, 0.0, 1.0); })",
          .fragment = R"(
              uniform vec4 color;
              void main() { gl_FragColor = color; })",
      }) {}

} // namespace kiv
