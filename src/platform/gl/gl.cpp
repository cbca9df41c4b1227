#include "platform/gl/gl.hpp"

#include <stdexcept>
#include <vector>

namespace gfx {

std::string shaderSource(const std::string& body, GlslTarget target) {
  if (target == GlslTarget::Es300) return "#version 300 es\nprecision highp float;\n" + body;
  return "#version 330 core\n" + body;
}

namespace {
GLuint compile(GLenum type, const std::string& src) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint n = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
    std::vector<char> log(n + 1);
    glGetShaderInfoLog(s, n, nullptr, log.data());
    glDeleteShader(s);
    throw std::runtime_error(std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log.data());
  }
  return s;
}
}  // namespace

GLuint buildProgram(const std::string& vertexBody, const std::string& fragmentBody, GlslTarget target) {
  GLuint vs = compile(GL_VERTEX_SHADER, shaderSource(vertexBody, target));
  GLuint fs = compile(GL_FRAGMENT_SHADER, shaderSource(fragmentBody, target));
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint n = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &n);
    std::vector<char> log(n + 1);
    glGetProgramInfoLog(p, n, nullptr, log.data());
    glDeleteProgram(p);
    throw std::runtime_error(std::string("shader program does not link: ") + log.data());
  }
  return p;
}

}  // namespace gfx

#if defined(__SANITIZE_ADDRESS__)
// The system's GL driver, and beside it on the desktop D-Bus (which SDL asks about the screen
// saver and input methods) and X, keep a few allocations until the process ends; the leak
// checker is here for our code. Every program that draws links this file.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libglapi.so\n"
         "leak:libX11.so\n"
         "leak:libxcb\n"
         "leak:libSDL2\n";
}
#endif
