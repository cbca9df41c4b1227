#pragma once
// The frame a window's frames are measured against: one triangle over the whole window, drawn
// with one shader of one colour per vertex (about what the game's meshes cost a pixel), after
// the clear every frame makes. The window's bench draws it between the game's frames, and the
// bare program (bench/bare_window.cpp) draws nothing else.

#include "platform/gl/gl.hpp"

namespace gfx {

class ReferenceFrame {
 public:
  ReferenceFrame() = default;
  ~ReferenceFrame();
  ReferenceFrame(const ReferenceFrame&) = delete;
  ReferenceFrame& operator=(const ReferenceFrame&) = delete;

  // Needs a current GL context; throws std::runtime_error when the shader fails.
  void init();
  // Clears the window's frame and draws the triangle over it; leaves no state behind that the
  // game's renderer relies on (it sets its own every frame).
  void draw(int width, int height);

 private:
  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
};

}  // namespace gfx
