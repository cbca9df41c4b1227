/*
 * One thread paints the pictures in order and puts each into a map under a mutex, from which
 * take() moves it out, waiting on the condition variable if it is still to come.
 */
#include "platform/sdl/picture_worker.hpp"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace desktop {

struct PictureWorker::State {
  std::mutex m;
  std::condition_variable cv;
  std::map<std::string, eng::PictureImage> done;
  std::map<std::string, bool> queued;  // name -> still to come
  std::atomic<bool> stop{false};
  std::thread thread;
};

PictureWorker::PictureWorker() : s_(std::make_unique<State>()) {
  const auto& names = eng::Assets::instance().names(eng::AssetKind::Picture);
  // Filled before the thread starts, so that take() finds a picture not yet painted and waits for
  // it.
  for (const auto& n : names) s_->queued[n] = true;
  s_->thread = std::thread([st = s_.get(), &names] {
    for (const auto& n : names) {
      if (st->stop) return;
      eng::PictureImage img;
      eng::Assets::instance().makePicture(n, img);
      // Locked only after painting, so take() can fetch finished pictures meanwhile.
      std::lock_guard<std::mutex> lock(st->m);
      st->done[n] = std::move(img);
      st->queued[n] = false;
      st->cv.notify_all();
    }
  });
}

PictureWorker::~PictureWorker() {
  s_->stop = true;
  if (s_->thread.joinable()) s_->thread.join();
}

void PictureWorker::finish() {
  if (s_->thread.joinable()) s_->thread.join();
}

bool PictureWorker::take(const std::string& name, eng::PictureImage& out) {
  {
    std::unique_lock<std::mutex> lock(s_->m);
    auto q = s_->queued.find(name);
    if (q != s_->queued.end()) {
      s_->cv.wait(lock, [&] { return !s_->queued[name]; });
      out = std::move(s_->done[name]);
      s_->done.erase(name);
      // Each picture is handed over once; taking the name again paints it anew on the caller's
      // thread.
      s_->queued.erase(name);
      return true;
    }
  }
  return eng::Assets::instance().makePicture(name, out);
}

}  // namespace desktop
