#include "platform/headless/headless.hpp"

#include "platform/core/backend.hpp"

namespace headless {

namespace {
// The backend's whole part: a screen of a fixed size that nobody sees.
class NoWindow : public eng::Backend {
 public:
  glm::ivec2 frameSize() override { return glm::ivec2(kScreenWidth, kScreenHeight); }
};
}  // namespace

long long run(eng::FrameDriver& d, float dt, long long maxFrames) {
  NoWindow screen;
  eng::FrameLoop loop(screen, d, dt);
  long long n = 0;
  while ((maxFrames < 0 || n < maxFrames) && loop.turn(0, false) == eng::FrameLoop::Turn::Ran) ++n;
  return n;
}

}  // namespace headless
