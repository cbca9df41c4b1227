#pragma once
// The renderer's shaders, without version lines: each compiles as GLSL 3.30 core and as
// GLSL ES 3.00 (see shaderSource in gl.hpp).

namespace gfx {

struct ShaderText {
  const char* name;
  const char* vertex;
  const char* fragment;
};

// The sky: a full-screen gradient from the horizon up.
const ShaderText& skyShader();
// Lit, instanced meshes with distance fog.
const ShaderText& meshShader();
// Camera-facing soft discs for the dust.
const ShaderText& particleShader();
// Pictures over the view, and distance-field text.
const ShaderText& uiShader();
const ShaderText& textShader();

}  // namespace gfx
