// The renderer's shaders compile and link as GLSL 3.30 core (desktop) and as GLSL ES 3.00
// (the web build), on whatever GL the machine has; SDL's offscreen driver needs no display.
#ifdef LANERUN_HAS_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/gl/gl.hpp"
#include "platform/gl/shaders.hpp"

namespace {

struct Context {
  SDL_Window* win = nullptr;
  SDL_GLContext gl = nullptr;
  std::string error;
  Context(int profile, int major, int minor) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    win = SDL_CreateWindow("shaders", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (win) gl = SDL_GL_CreateContext(win);
    if (!gl) error = SDL_GetError();
  }
  // Kept to the end of the process: unloading the GL driver would leave its allocations
  // anonymous to the leak checker, which could then not tell them from ours.
};

TEST(SharedShaders, CompileForOpenGl33CoreAndOpenGlEs30) {
  struct Case {
    const char* what;
    int profile, major, minor;
    gfx::GlslTarget target;
  } cases[] = {
      {"OpenGL 3.3 core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, gfx::GlslTarget::Core330},
      {"OpenGL ES 3.0", SDL_GL_CONTEXT_PROFILE_ES, 3, 0, gfx::GlslTarget::Es300},
  };
  for (const auto& c : cases) {
    static std::vector<std::unique_ptr<Context>> kept;
    kept.push_back(std::make_unique<Context>(c.profile, c.major, c.minor));
    Context& ctx = *kept.back();
    if (!ctx.gl) GTEST_SKIP() << "no " << c.what << " context here: " << ctx.error;
    for (const auto* s :
         {&gfx::skyShader(), &gfx::meshShader(), &gfx::particleShader(), &gfx::uiShader(), &gfx::textShader()}) {
      try {
        GLuint p = gfx::buildProgram(s->vertex, s->fragment, c.target);
        EXPECT_NE(p, 0u);
        glDeleteProgram(p);
      } catch (const std::runtime_error& e) {
        ADD_FAILURE() << s->name << " shader for " << c.what << ": " << e.what();
      }
    }
  }
}

TEST(SharedShaders, VersionLineIsChosenPerTarget) {
  EXPECT_EQ(gfx::shaderSource("void main() {}", gfx::GlslTarget::Core330).rfind("#version 330 core\n", 0), 0u);
  std::string es = gfx::shaderSource("void main() {}", gfx::GlslTarget::Es300);
  EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
  EXPECT_NE(es.find("precision highp float;"), std::string::npos);
}

}  // namespace

#endif  // LANERUN_HAS_DESKTOP
