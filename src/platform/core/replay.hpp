#pragma once
// The input journal: a run's inputs written down as a replay script (Recorder) and played
// back into the engine's input (ReplayScript), whatever backend drives the frames.
// Replay scripts: timed inputs, one event a line, "#" starts a comment. A line is timed by a
// frame number F, or by seconds of play T written with an s ("1.250s"): its events go in the
// first frame that starts T seconds into the run or later, so one script plays the same at
// any frame rate (Engine::playedSeconds). A script uses one of the two clocks throughout.
//   F key NAME      the key goes down in frame F and is released in frame F+1
//   F hold NAME N   down in frame F, held for N frames (in seconds: T hold NAME Ds, held
//                   until the first frame that starts D seconds after T or later)
//   F down X Y [P]  pointer P (0, the mouse, when left out; fingers from 1) goes down at X Y
//                   (screen pixels, origin bottom left)
//   F move X Y [P]  pointer move
//   F up [X Y [P]]  pointer up, where it was last when X Y are left out
//   F click PATH    press and release the button of the UI object at PATH
//   F closead       tap the close button of the advert over the game
// Positions are written exactly (as many digits as a float needs), so that a move just under
// the drag threshold replays as the same move.
// No frame runs while an advert covers the game: the closead of frame F closes the advert
// that covers the game before frame F, and frame F then runs with its key releases and
// nothing else, for the rest of what a person does under an advert reaches nothing.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine.hpp"

namespace eng {

struct ReplayEvent {
  enum class Type { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Click, CloseAd } type;
  std::string text;  // key name or path
  float x = 0, y = 0;
  int pointer = 0;
  bool tap = false;  // a key timed in seconds that goes up in the frame after it went down
};

class ReplayScript {
 public:
  // Pointers a script may name: more fingers than a screen tells apart.
  static constexpr int kMaxPointer = 63;
  // Parses a script; throws std::runtime_error "FILE:LINE: what is wrong".
  static ReplayScript parse(const std::string& text, const std::string& fileName);
  // Reads a script from a regular file of at most kMaxBytes (a recorded half hour of play is a
  // few hundred kilobytes); throws DataError for any other.
  static constexpr size_t kMaxBytes = size_t{16} << 20;
  static ReplayScript load(const std::string& path);

  // Queues into the engine what the script holds for its next call, each event once: while
  // an advert covers the game, the closeads and key releases of the frame due; otherwise the
  // frame's events (its closeads as taps on that spot).
  void feed(Engine& e);
  bool empty() const { return events_.empty() && timed_.empty(); }
  // The last frame a line names at 60 frames a second (a line timed in seconds counts at that
  // rate): how long a run must be to play the whole script.
  uint64_t lastFrame() const {
    uint64_t last = events_.empty() ? 0 : events_.rbegin()->first;
    if (timed_.empty()) return last;
    // A line may name a moment past any run: it counts as the last frame there is.
    const double frames = std::ceil(timed_.back().first * 60.0) + 1;
    return std::max(last, frames < 1.8e19 ? static_cast<uint64_t>(frames) : UINT64_MAX);
  }

 private:
  void queue(const ReplayEvent& ev, Engine& e) const;

  // A line timed this much before a frame's start is due in it: the deltas of a rate sum to a
  // rounding off the times written at that rate.
  static constexpr double kEarly = 1e-5;
  enum class Clock { Unknown, Frames, Seconds } clock_ = Clock::Unknown;
  std::map<uint64_t, std::vector<ReplayEvent>> events_;
  std::vector<std::pair<double, ReplayEvent>> timed_;  // in the order they are due
  size_t nextTimed_ = 0;                               // the first not yet due
  std::vector<ReplayEvent> due_;                       // the events of the frame due
  // What has been fed of the frame due.
  uint64_t fedFrame_ = UINT64_MAX;
  bool coverFed_ = false, restFed_ = false;
};

// Writes the inputs of a run as a replay script, its lines timed by frame numbers or, with
// seconds, by seconds of play (to play at any frame rate).
class Recorder {
 public:
  explicit Recorder(const std::string& path, bool seconds = false);
  ~Recorder();
  // Opened, and every write so far went through; error() says why not.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Writes the keys still held as held until the engine's next frame and closes the file;
  // false when anything failed to reach it.
  bool finish(const Engine& e);
  // Records everything queued into the engine's input from now on.
  void attach(Engine& e);

 private:
  struct Stamp {
    uint64_t frame = 0;
    double seconds = 0;
  };
  static Stamp now(const Engine& e);
  std::string when(const Stamp& at) const;
  void keyDown(const Stamp& at, const std::string& key);
  void keyUp(const Stamp& at, const std::string& key);
  void pointer(const Stamp& at, const PointerInput& p);
  void line(const char* format, ...) __attribute__((format(printf, 2, 3)));
  bool seconds_;
  std::FILE* out_ = nullptr;
  std::string error_;
  std::map<std::string, Stamp> held_;
};

}  // namespace eng
