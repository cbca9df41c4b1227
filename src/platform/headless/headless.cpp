#include "platform/headless/headless.hpp"

namespace headless {

long long run(eng::FrameDriver& d, float dt, long long maxFrames) {
  d.engine().setScreenSize({kScreenWidth, kScreenHeight});
  long long n = 0;
  while ((maxFrames < 0 || n < maxFrames) && !d.finished()) {
    d.frame(dt);
    ++n;
  }
  return n;
}

}  // namespace headless
