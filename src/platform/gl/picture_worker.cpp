#include "platform/gl/picture_worker.hpp"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace gfx {

struct PictureWorker::State {
  std::mutex m;
  std::condition_variable cv;
  std::map<std::string, eng::PictureImage> done;
  std::map<std::string, bool> queued;  // name -> still to come
  std::atomic<bool> stop{false};
  std::thread thread;
  size_t next = 0;  // without a thread: the next name of the table to paint ahead

  // Paints the table's next picture; false once all are.
  bool paintNext() {
    const auto& names = eng::Assets::instance().names(eng::AssetKind::Picture);
    while (next < names.size()) {
      const std::string& n = names[next++];
      {
        std::lock_guard<std::mutex> lock(m);
        auto q = queued.find(n);
        if (q == queued.end() || !q->second) continue;  // already taken
      }
      eng::PictureImage img;
      eng::Assets::instance().makePicture(n, img);
      std::lock_guard<std::mutex> lock(m);
      done[n] = std::move(img);
      queued[n] = false;
      cv.notify_all();
      return true;
    }
    return false;
  }
};

PictureWorker::PictureWorker() : s_(std::make_unique<State>()) {
  const auto& names = eng::Assets::instance().names(eng::AssetKind::Picture);
  for (const auto& n : names) s_->queued[n] = true;
  if (!kPaintOnThread) return;
  s_->thread = std::thread([st = s_.get()] {
    while (!st->stop && st->paintNext()) {
    }
  });
}

PictureWorker::~PictureWorker() {
  s_->stop = true;
  if (s_->thread.joinable()) s_->thread.join();
}

void PictureWorker::paintAhead() {
  if (!kPaintOnThread) s_->paintNext();
}

void PictureWorker::finish() {
  if (s_->thread.joinable()) s_->thread.join();
  if (!kPaintOnThread)
    while (s_->paintNext()) {
    }
}

bool PictureWorker::take(const std::string& name, eng::PictureImage& out) {
  {
    std::unique_lock<std::mutex> lock(s_->m);
    auto q = s_->queued.find(name);
    if (q != s_->queued.end()) {
      if (q->second && !kPaintOnThread) {
        // Not reached yet: painted here, and the worker passes it by.
        s_->queued.erase(q);
        lock.unlock();
        return eng::Assets::instance().makePicture(name, out);
      }
      s_->cv.wait(lock, [&] { return !s_->queued[name]; });
      out = std::move(s_->done[name]);
      s_->done.erase(name);
      s_->queued.erase(name);
      return true;
    }
  }
  return eng::Assets::instance().makePicture(name, out);
}

}  // namespace gfx
