#pragma once
// The OpenGL entry points of the shared renderer: OpenGL 3.3 core on the desktop, OpenGL ES
// 3.0 (WebGL2) in the browser. Shaders are written once, without a version line; the line is
// chosen when they are compiled, so the same text serves both.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1  // Mesa and glvnd export the 3.3 entry points directly
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif

#include <string>

namespace gfx {

enum class GlslTarget { Core330, Es300 };

// The shading language of the context this build draws in.
#if defined(__EMSCRIPTEN__)
constexpr GlslTarget kContextGlsl = GlslTarget::Es300;
#else
constexpr GlslTarget kContextGlsl = GlslTarget::Core330;
#endif

// The shader source with the version line (and the ES precision line) for the target.
std::string shaderSource(const std::string& body, GlslTarget target);
// Compiles and links a program; throws std::runtime_error with the driver's log.
GLuint buildProgram(const std::string& vertexBody, const std::string& fragmentBody, GlslTarget target = kContextGlsl);

}  // namespace gfx
