#pragma once
// OpenGL helpers of the desktop renderer. Shaders are written once, without a version line;
// the line is chosen when they are compiled, so the same text serves OpenGL 3.3 core and
// OpenGL ES 3.00 (WebGL2).

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1  // Mesa and glvnd export the 3.3 entry points directly
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace desktop {

enum class GlslTarget { Core330, Es300 };

// The shader source with the version line (and the ES precision line) for the target.
std::string shaderSource(const std::string& body, GlslTarget target);
// Compiles and links a program; throws std::runtime_error with the driver's log.
GLuint buildProgram(const std::string& vertexBody, const std::string& fragmentBody,
                    GlslTarget target = GlslTarget::Core330);

}  // namespace desktop
