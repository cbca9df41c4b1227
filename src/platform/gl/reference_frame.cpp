/*
 * Uploads a fixed triangle and its program once in init(), which must run before draw() sets its
 * own state and paints the window with them.
 */
#include "platform/gl/reference_frame.hpp"

namespace gfx {

namespace {
const char* kVS = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPos, 0.0, 1.0);
}
)";
const char* kFS = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";
}  // namespace

ReferenceFrame::~ReferenceFrame() {
  // Names still 0 are skipped, so an object whose init() never ran makes no GL call here.
  if (program_) glDeleteProgram(program_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

void ReferenceFrame::init() {
  program_ = buildProgram(kVS, kFS);
  // x, y, r, g, b, a: one triangle whose inside covers the view.
  const float v[] = {-1, -1, 0.9f, 0.5f, 0.2f, 1, 3, -1, 0.2f, 0.6f, 0.9f, 1, -1, 3, 0.3f, 0.8f, 0.4f, 1};
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  // A vertex takes 24 bytes, its colour starting at byte 8; the vertex array records the buffer
  // bound now, so draw() binds only the array.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);
}

void ReferenceFrame::draw(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // The scissor would clip the clear as well as the triangle, so it goes off before both.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(program_);
  glBindVertexArray(vao_);
  // The view's far corner (1, 1) lies just on the long edge x + y = 2, so three vertices suffice.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace gfx
