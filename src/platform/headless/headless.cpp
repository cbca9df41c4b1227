#include "platform/headless/headless.hpp"

namespace headless {

long long run(eng::Engine& e, const RunOptions& o) {
  e.setScreenSize({kScreenWidth, kScreenHeight});
  long long n = 0;
  while (o.frames < 0 || n < o.frames) {
    if (o.stop && o.stop(e)) break;
    if (o.script) o.script->apply(e.frameCount(), e);
    if (o.beforeFrame) o.beforeFrame(e);
    e.frame(o.dt);
    if (o.afterFrame) o.afterFrame(e);
    ++n;
  }
  return n;
}

}  // namespace headless
