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
    float scale = 1;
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

  // Under the lock: the next name waiting, marked as being painted, and its scale; empty when
  // none.
  std::string claimNext(float& scale) {
    while (!queue.empty()) {
      std::string n = std::move(queue.front());
      queue.pop_front();
      auto it = entries.find(n);
      if (it != entries.end() && it->second.stage == Stage::Waiting) {
        it->second.stage = Stage::Painting;
        scale = it->second.scale;
        return n;
      }
    }
    return {};
  }

  // Paints a claimed name without the lock and files the result under it.
  void paint(const std::string& name, float scale, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    eng::PictureImage img;
    eng::Assets::instance().makePicture(name, img, scale);
    lock.lock();
    file(name, std::move(img));
  }

  // Under the lock: name waits to be painted at scale, after those waiting.
  void queueAgain(Entry& e, const std::string& name, float scale) {
    e.stage = Stage::Waiting;
    e.wanted = true;
    e.scale = scale;
    e.image = {};
    queue.push_back(name);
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
      float scale = 1;
      std::string n = claimNext(scale);
      if (!n.empty()) paint(n, scale, lock);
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

void PictureWorker::want(const std::vector<Wanted>& pictures) {
  std::lock_guard<std::mutex> lock(s_->m);
  std::set<std::string, std::less<>> keep;
  for (const Wanted& w : pictures) keep.insert(w.name);
  for (auto it = s_->entries.begin(); it != s_->entries.end();) {
    bool on = keep.count(it->first) > 0;
    it->second.wanted = on;
    if (!on && it->second.stage != State::Stage::Painting)
      it = s_->entries.erase(it);
    else
      ++it;
  }
  s_->queue.clear();
  for (const Wanted& w : pictures) {
    auto [it, added] = s_->entries.try_emplace(w.name);
    State::Entry& e = it->second;
    if (added) e.scale = w.scale;
    if (e.stage == State::Stage::Waiting) {
      e.scale = w.scale;
      s_->queue.push_back(w.name);
    } else if (e.stage == State::Stage::Done && e.scale < w.scale) {
      s_->queueAgain(e, w.name, w.scale);
    }
  }
  s_->cv.notify_all();
}

void PictureWorker::ask(const std::string& name, float scale) {
  std::lock_guard<std::mutex> lock(s_->m);
  auto [it, added] = s_->entries.try_emplace(name);
  State::Entry& e = it->second;
  if (added || (e.stage == State::Stage::Done && e.scale < scale)) {
    s_->queueAgain(e, name, scale);
  } else if (e.stage == State::Stage::Waiting) {
    e.scale = std::max(e.scale, scale);
  }
  e.wanted = true;
  s_->cv.notify_all();
}

bool PictureWorker::painted(const std::string& name) const {
  std::lock_guard<std::mutex> lock(s_->m);
  auto it = s_->entries.find(name);
  return it != s_->entries.end() && it->second.stage == State::Stage::Done;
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

bool PictureWorker::take(const std::string& name, float scale, eng::PictureImage& out) {
  std::unique_lock<std::mutex> lock(s_->m);
  auto it = s_->entries.find(name);
  // The painter's pictures come when they come: one still being painted is painted here too,
  // and the painter's copy let go when it arrives.
  bool cannotWait = s_->painter && it != s_->entries.end() && it->second.stage == State::Stage::Painting;
  if (it != s_->entries.end() && (it->second.stage == State::Stage::Waiting || cannotWait)) {
    // Not started: painted here rather than waited for behind others.
    scale = std::max(scale, it->second.scale);
    it->second.stage = State::Stage::Painting;
    it->second.wanted = false;
    lock.unlock();
    bool known = eng::Assets::instance().makePicture(name, out, scale);
    lock.lock();
    if (!cannotWait) s_->entries.erase(name);
    s_->cv.notify_all();
    return known;
  }
  if (it == s_->entries.end()) {
    lock.unlock();
    return eng::Assets::instance().makePicture(name, out, scale);
  }
  s_->cv.wait(lock, [&] {
    auto e = s_->entries.find(name);
    return e == s_->entries.end() || e->second.stage == State::Stage::Done;
  });
  it = s_->entries.find(name);
  if (it == s_->entries.end()) {
    lock.unlock();
    return eng::Assets::instance().makePicture(name, out, scale);
  }
  out = std::move(it->second.image);
  s_->entries.erase(it);
  return out.width > 0 && out.height > 0;
}

void PictureWorker::paintAhead() {
  std::unique_lock<std::mutex> lock(s_->m);
  if (kPaintOnThread && !s_->painter) return;
  float scale = 1;
  if (!s_->painter) {
    std::string n = s_->claimNext(scale);
    if (!n.empty()) s_->paint(n, scale, lock);
    return;
  }
  while (s_->inFlight < s_->mostInFlight) {
    std::string n = s_->claimNext(scale);
    if (n.empty()) return;
    ++s_->inFlight;
    Painter painter = s_->painter;
    // The painter may answer at once: it must find the lock free.
    lock.unlock();
    // The answer may come after the worker has gone: it then finds nothing to fill.
    painter(n, scale, [w = std::weak_ptr<State>(s_), n](eng::PictureImage img) {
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
  float scale = 1;
  if (!kPaintOnThread)
    for (std::string n = s_->claimNext(scale); !n.empty(); n = s_->claimNext(scale)) s_->paint(n, scale, lock);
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
