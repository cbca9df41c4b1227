// The renderer's pictures in a real GL context (SDL's offscreen driver, no display): each is
// uploaded at the size the screen shows it at, and painted again, larger, once the window is.
#ifdef LANERUN_HAS_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/options.hpp"
#include "game/session.hpp"
#include "platform/gl/renderer.hpp"

namespace {

TEST(RendererPictures, AreUploadedAtTheSizeShownAndPaintedAgainLargerWhenTheWindowGrows) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video here: " << SDL_GetError();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Kept to the end of the process, as the shaders' test keeps its own.
  static SDL_Window* win = SDL_CreateWindow("pictures", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  static SDL_GLContext gl = win ? SDL_GL_CreateContext(win) : nullptr;
  if (!gl) GTEST_SKIP() << "no OpenGL 3.3 core context here: " << SDL_GetError();
  SDL_GL_MakeCurrent(win, gl);

  game::Options o;
  o.dataDir = testing::TempDir() + "renderer_pictures";
  game::Session s(o);
  s.start("fase01_2");
  eng::Engine& e = s.engine();
  gfx::Renderer r;
  r.init();
  // Frames of the level at a size, the pictures painted behind waited for between them.
  auto frames = [&](glm::ivec2 size, int n) {
    e.setScreenSize(glm::vec2(size));
    for (int i = 0; i < n; ++i) {
      r.draw(e, size, 0);
      r.finishPictures();
    }
  };
  // The loading picture (960 x 540 of its own) is laid out 280 x 80 at 1280 x 720, over the
  // start cover (960 x 540) over the whole screen; each is painted for the larger of its two
  // ways, in sixteenths.
  frames({640, 360}, 2);
  EXPECT_EQ(r.uploadedSize("carregando"), glm::ivec2(180, 101));
  EXPECT_EQ(r.uploadedSize("capa"), glm::ivec2(660, 371));
  frames({1280, 720}, 3);
  EXPECT_EQ(r.uploadedSize("carregando"), glm::ivec2(300, 169)) << "painted again for the larger window";
  EXPECT_EQ(r.uploadedSize("capa"), glm::ivec2(960, 540)) << "never past its own size";
  frames({640, 360}, 2);
  EXPECT_EQ(r.uploadedSize("carregando"), glm::ivec2(300, 169)) << "a smaller window paints nothing again";
  EXPECT_EQ(r.uploadedSize("botao_pausa"), glm::ivec2(0, 0)) << "hidden under the cover: never drawn";
}

}  // namespace

#endif
