#include "platform/gl/shaders.hpp"

namespace gfx {

namespace {

// Lighting per vertex: the shapes are low-poly and flat-coloured, and the software renderer
// the tests run on pays for every fragment instruction.
const char* kMeshVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec3 iN0;
layout(location = 7) in vec3 iN1;
layout(location = 8) in vec3 iN2;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];
uniform int uPointCount;
uniform vec2 uFog;
uniform vec3 uFogColor;
out vec4 vColor;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 wp = m * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(iN0, iN1, iN2) * aNormal);
  vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * max(dot(n, -uLightDir), 0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 d = uPointPos[i].xyz - wp.xyz;
    float dist = length(d);
    float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
    light += uPointColor[i] * att * att * max(dot(n, d / max(dist, 1e-4)), 0.0);
  }
  vec3 c = iColor.rgb * light;
  float f = clamp((length(wp.xyz - uEye) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
  vColor = vec4(mix(c, uFogColor, f), iColor.a);
  gl_Position = uViewProj * wp;
}
)";

const char* kMeshFS = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* kParticleVS = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uEye;
uniform vec2 uFog;
uniform vec3 uFogColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec3 p = iPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPosSize.w;
  float f = clamp((length(p - uEye) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
  vColor = vec4(mix(iColor.rgb, uFogColor, f), iColor.a);
  vUv = aCorner * 2.0;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* kParticleFS = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float a = vColor.a * (1.0 - smoothstep(0.35, 1.0, length(vUv)));
  fragColor = vec4(vColor.rgb * a, a);
}
)";

// Pictures and text share the vertex shader; each has a fragment shader of its own. The
// software renderer makes a variant of a fragment shader for every kind of texture it samples
// (a picture's colour or grey channels, the text's one): the pictures' is a line, so each of
// their variants costs next to nothing to make, and the text's is made once, for the atlas.
const char* kUiVS = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A premultiplied picture tinted by the colour.
const char* kUiFS = R"(
uniform sampler2D uTex;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vec4(vColor.rgb * vColor.a, vColor.a); }
)";

// Text from the distance atlas, with a solid outline in the outline colour where the label has
// one, else light text with a thin dark rim that keeps it readable over the street.
const char* kTextFS = R"(
uniform sampler2D uTex;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
out vec4 fragColor;
void main() {
  float d = texture(uTex, vUv).r;
  float w = max(fwidth(d) * 0.7, 0.004);
  float body = smoothstep(0.5 - w, 0.5 + w, d);
  vec3 rimColor = vOutline.rgb;
  float rim;
  if (vOutline.a > 0.0) {
    // A solid outline about a twelfth of the letters' height wide, of the atlas's margin.
    rim = smoothstep(0.18 - w, 0.18 + w, d) * (1.0 - body) * vOutline.a;
  } else {
    // Light text gets a thin dark rim; dark text needs none.
    float light = step(0.45, dot(vColor.rgb, vec3(0.3, 0.59, 0.11)));
    rim = smoothstep(0.34 - w, 0.34 + w, d) * (1.0 - body) * 0.75 * light;
    rimColor = vec3(0.0);
  }
  float a = (body + rim) * vColor.a;
  fragColor = vec4((vColor.rgb * body + rimColor * rim) * vColor.a, a);
}
)";

// The sky behind the scene: the camera's background at the horizon, deeper overhead, so the
// fog (which fades to the background) meets it without a seam.
const char* kSkyVS = R"(
layout(location = 0) in vec2 aPos;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
out vec3 vDir;
void main() {
  // Homogeneous, the direction is linear across the screen: interpolate it, normalise later.
  vec4 p = uInvViewProj * vec4(aPos, 1.0, 1.0);
  vDir = p.xyz - uEye * p.w;
  gl_Position = vec4(aPos, 1.0, 1.0);  // on the far plane: drawn only where nothing else is
}
)";

const char* kSkyFS = R"(
uniform vec3 uHorizon;
uniform vec3 uZenith;
in vec3 vDir;
out vec4 fragColor;
void main() {
  float t = clamp(normalize(vDir).y, 0.0, 1.0);
  fragColor = vec4(mix(uHorizon, uZenith, t * (2.0 - t)), 1.0);
}
)";

}  // namespace

const ShaderText& skyShader() {
  static const ShaderText s{"sky", kSkyVS, kSkyFS};
  return s;
}

const ShaderText& meshShader() {
  static const ShaderText s{"mesh", kMeshVS, kMeshFS};
  return s;
}
const ShaderText& particleShader() {
  static const ShaderText s{"particle", kParticleVS, kParticleFS};
  return s;
}
const ShaderText& uiShader() {
  static const ShaderText s{"ui", kUiVS, kUiFS};
  return s;
}
const ShaderText& textShader() {
  static const ShaderText s{"text", kUiVS, kTextFS};
  return s;
}

}  // namespace gfx
