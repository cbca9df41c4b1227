#pragma once
// Paints every picture of the engine's table on a thread of its own, in the table's order
// (the ones a level shows first are first), so that neither the start nor the first showing
// of a banner waits for it. take() waits for a picture still being painted.

#include <memory>
#include <string>

#include "platform/core/assets.hpp"

namespace desktop {

class PictureWorker {
 public:
  PictureWorker();
  ~PictureWorker();
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;
  // The picture, painted here if the worker does not paint it; false for an unknown name.
  bool take(const std::string& name, eng::PictureImage& out);
  // Waits until every picture is painted (benches measure the game, not the start-up).
  void finish();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace desktop
