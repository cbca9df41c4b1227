#pragma once
// Paints every picture of the engine's table ahead of its first showing, in the table's order
// (the ones a level shows first are first), so that neither the start nor the first showing
// of a banner waits for it. Where there are threads (the desktop) a thread of its own paints
// them all at once and take() waits for one still being painted; in a browser without
// threads the frame loop paints one between frames (paintAhead) and take() paints a picture
// not yet reached on the spot.

#include <memory>
#include <string>

#include "platform/core/assets.hpp"

namespace gfx {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kPaintOnThread = false;
#else
inline constexpr bool kPaintOnThread = true;
#endif

class PictureWorker {
 public:
  PictureWorker();
  ~PictureWorker();
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;
  // The picture, painted here if the worker does not paint it; false for an unknown name.
  bool take(const std::string& name, eng::PictureImage& out);
  // Without a thread: paints the next picture not yet painted. With one: nothing to do.
  void paintAhead();
  // Waits until every picture is painted (benches measure the game, not the start-up).
  void finish();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace gfx
