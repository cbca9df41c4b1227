#include "platform/gl/picture_worker.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace gfx {

namespace {
// The first frame needs two or three pictures; more threads than this only fight the
// software renderer's threads and the game for the cores, and each holds a canvas and a heap
// of its own.
constexpr unsigned kMostThreads = 2;
}  // namespace

struct PictureWorker::State {
  enum class Stage { Waiting, Painting, Done };
  struct Entry {
    Stage stage = Stage::Waiting;
    bool wanted = true;  // false: let go once its painting ends
    eng::PictureImage image;
  };
  mutable std::mutex m;
  std::condition_variable cv;
  std::map<std::string, Entry, std::less<>> entries;
  std::deque<std::string> queue;  // names waiting, in the order asked for
  bool stop = false;
  std::vector<std::thread> threads;
  Painter painter;
  int inFlight = 0, mostInFlight = 1;

  // Under the lock: the next name waiting, marked as being painted; empty when none.
  std::string claimNext() {
    while (!queue.empty()) {
      std::string n = std::move(queue.front());
      queue.pop_front();
      auto it = entries.find(n);
      if (it != entries.end() && it->second.stage == Stage::Waiting) {
        it->second.stage = Stage::Painting;
        return n;
      }
    }
    return {};
  }

  // Paints a claimed name without the lock and files the result under it.
  void paint(const std::string& name, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    eng::PictureImage img;
    eng::Assets::instance().makePicture(name, img);
    lock.lock();
    file(name, std::move(img));
  }

  // Under the lock: the picture of a claimed name, kept if still wanted.
  void file(const std::string& name, eng::PictureImage img) {
    auto it = entries.find(name);
    if (it != entries.end()) {
      if (it->second.wanted) {
        it->second.stage = Stage::Done;
        it->second.image = std::move(img);
      } else {
        entries.erase(it);
      }
    }
    cv.notify_all();
  }

  void run() {
    std::unique_lock<std::mutex> lock(m);
    while (true) {
      // With a painter elsewhere, the painter paints: the threads only wait.
      cv.wait(lock, [&] { return stop || (!queue.empty() && !painter); });
      if (stop) return;
      std::string n = claimNext();
      if (!n.empty()) paint(n, lock);
    }
  }

  bool busy() const {
    return std::any_of(entries.begin(), entries.end(), [](auto& e) { return e.second.stage != Stage::Done; });
  }
};

PictureWorker::PictureWorker(unsigned threads) : s_(std::make_shared<State>()) {
  if (!kPaintOnThread) return;
  if (threads == 0) {
    unsigned cores = std::thread::hardware_concurrency();
    threads = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMostThreads);
  }
  for (unsigned i = 0; i < threads; ++i) s_->threads.emplace_back([st = s_.get()] { st->run(); });
}

PictureWorker::~PictureWorker() {
  {
    std::lock_guard<std::mutex> lock(s_->m);
    s_->stop = true;
  }
  s_->cv.notify_all();
  for (auto& t : s_->threads) t.join();
}

void PictureWorker::want(const std::vector<std::string>& names) {
  std::lock_guard<std::mutex> lock(s_->m);
  std::set<std::string, std::less<>> keep(names.begin(), names.end());
  for (auto it = s_->entries.begin(); it != s_->entries.end();) {
    bool on = keep.count(it->first) > 0;
    it->second.wanted = on;
    if (!on && it->second.stage != State::Stage::Painting)
      it = s_->entries.erase(it);
    else
      ++it;
  }
  s_->queue.clear();
  for (const std::string& n : names) {
    auto [it, added] = s_->entries.try_emplace(n);
    if (it->second.stage == State::Stage::Waiting) s_->queue.push_back(n);
  }
  s_->cv.notify_all();
}

void PictureWorker::setPainter(Painter painter, int inFlight) {
  std::lock_guard<std::mutex> lock(s_->m);
  s_->painter = std::move(painter);
  s_->mostInFlight = std::max(inFlight, 1);
}

bool PictureWorker::ready(const std::string& name) const {
  std::lock_guard<std::mutex> lock(s_->m);
  if (!s_->painter) return true;
  // What the painter is to paint is waited for, not painted here; only a picture never asked
  // for is painted on the spot.
  auto it = s_->entries.find(name);
  return it == s_->entries.end() || it->second.stage == State::Stage::Done;
}

size_t PictureWorker::toCome() const {
  std::lock_guard<std::mutex> lock(s_->m);
  return static_cast<size_t>(std::count_if(s_->entries.begin(), s_->entries.end(), [](auto& e) {
    return e.second.wanted && e.second.stage != State::Stage::Done;
  }));
}

bool PictureWorker::take(const std::string& name, eng::PictureImage& out) {
  std::unique_lock<std::mutex> lock(s_->m);
  auto it = s_->entries.find(name);
  // The painter's pictures come when they come: one still being painted is painted here too,
  // and the painter's copy let go when it arrives.
  bool cannotWait = s_->painter && it != s_->entries.end() && it->second.stage == State::Stage::Painting;
  if (it != s_->entries.end() && (it->second.stage == State::Stage::Waiting || cannotWait)) {
    // Not started: painted here rather than waited for behind others.
    it->second.stage = State::Stage::Painting;
    it->second.wanted = false;
    lock.unlock();
    bool known = eng::Assets::instance().makePicture(name, out);
    lock.lock();
    if (!cannotWait) s_->entries.erase(name);
    s_->cv.notify_all();
    return known;
  }
  if (it == s_->entries.end()) {
    lock.unlock();
    return eng::Assets::instance().makePicture(name, out);
  }
  s_->cv.wait(lock, [&] {
    auto e = s_->entries.find(name);
    return e == s_->entries.end() || e->second.stage == State::Stage::Done;
  });
  it = s_->entries.find(name);
  if (it == s_->entries.end()) {
    lock.unlock();
    return eng::Assets::instance().makePicture(name, out);
  }
  out = std::move(it->second.image);
  s_->entries.erase(it);
  return out.width > 0 && out.height > 0;
}

void PictureWorker::paintAhead() {
  std::unique_lock<std::mutex> lock(s_->m);
  if (kPaintOnThread && !s_->painter) return;
  if (!s_->painter) {
    std::string n = s_->claimNext();
    if (!n.empty()) s_->paint(n, lock);
    return;
  }
  while (s_->inFlight < s_->mostInFlight) {
    std::string n = s_->claimNext();
    if (n.empty()) return;
    ++s_->inFlight;
    Painter painter = s_->painter;
    // The painter may answer at once: it must find the lock free.
    lock.unlock();
    // The answer may come after the worker has gone: it then finds nothing to fill.
    painter(n, [w = std::weak_ptr<State>(s_), n](eng::PictureImage img) {
      auto st = w.lock();
      if (!st) return;
      std::lock_guard<std::mutex> l(st->m);
      --st->inFlight;
      st->file(n, std::move(img));
    });
    lock.lock();
  }
}

void PictureWorker::finish() {
  std::unique_lock<std::mutex> lock(s_->m);
  if (!kPaintOnThread)
    for (std::string n = s_->claimNext(); !n.empty(); n = s_->claimNext()) s_->paint(n, lock);
  if (s_->painter) return;
  s_->cv.wait(lock, [&] { return !s_->busy(); });
}

size_t PictureWorker::held() const {
  std::lock_guard<std::mutex> lock(s_->m);
  return static_cast<size_t>(std::count_if(s_->entries.begin(), s_->entries.end(),
                                           [](auto& e) { return e.second.stage == State::Stage::Done; }));
}

size_t PictureWorker::heldBytes() const {
  std::lock_guard<std::mutex> lock(s_->m);
  size_t n = 0;
  for (auto& [name, e] : s_->entries) n += e.image.rgba.size();
  return n;
}

}  // namespace gfx
