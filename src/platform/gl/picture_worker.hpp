#pragma once
// Paints the pictures a scene can show ahead of their first showing, in the order asked for
// (those its first frame shows first), each at the scale asked for (the size it is shown at),
// so that neither the start nor the first showing of a banner waits for them, and paints
// nothing else: a picture no scene asks for is painted when it is first shown. Where there are threads (the desktop) a
// few threads of its own paint them side by side and take() waits for one still being painted; in a browser without
// threads the frame loop paints one between frames (paintAhead), or hands them to a painter
// elsewhere (the page's worker), whose pictures come back later. take() paints a picture no
// one has started on the spot.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.hpp"

namespace gfx {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kPaintOnThread = false;
#else
inline constexpr bool kPaintOnThread = true;
#endif

class PictureWorker {
 public:
  // Paints a picture away from the game's thread and calls done with it later, on the game's
  // thread (an empty picture for a name it cannot paint).
  using Painter =
      std::function<void(const std::string& name, float scale, std::function<void(eng::PictureImage)> done)>;
  struct Wanted {
    std::string name;
    float scale = 1;  // of the picture's own size (eng::Assets::makePicture)
  };

  // threads: how many paint side by side (where there are threads); 0 picks from the machine.
  explicit PictureWorker(unsigned threads = 0);
  ~PictureWorker();
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;
  // The pictures to paint ahead, in this order, in place of those asked for before: one
  // painted or waiting that is not on the list is let go (its memory with it); one painted
  // smaller than it is now wanted is painted again.
  void want(const std::vector<Wanted>& pictures);
  // Paints one picture again at a larger scale, after those waiting, letting go of nothing (a
  // picture shown larger than it was painted for: a window made larger).
  void ask(const std::string& name, float scale);
  // True when the picture is painted and waiting to be taken.
  bool painted(const std::string& name) const;
  // The picture, painted here (at least at scale) if no thread has started it; false for an
  // unknown name. The worker keeps nothing of it afterwards.
  bool take(const std::string& name, float scale, eng::PictureImage& out);
  // Pictures are painted by painter from now on, at most inFlight at a time, in place of
  // painting them here or on the worker's threads.
  void setPainter(Painter painter, int inFlight);
  // With a painter, false until the painter's picture is here: it cannot be waited for, so the
  // caller draws without it and asks again. True when take() gives it at once or paints it.
  bool ready(const std::string& name) const;
  // Pictures asked for and not yet painted.
  size_t toCome() const;
  // Hands the painter what it has room for; without one and without threads, paints the next
  // picture waiting; with threads and no painter, nothing to do.
  void paintAhead();
  // Waits until every picture asked for is painted (benches measure the game, not the start);
  // with a painter, paints those it has not started here and returns.
  void finish();
  // Pictures painted and not yet taken, and their bytes.
  size_t held() const;
  size_t heldBytes() const;

 private:
  struct State;
  std::shared_ptr<State> s_;
};

}  // namespace gfx
