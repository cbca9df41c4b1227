#pragma once
// The input journal: a run's inputs written down as a replay script (Recorder) and played
// back into the engine's input (ReplayScript), whatever backend drives the frames.
// Replay scripts: timed inputs, one event a line, "#" starts a comment.
//   F key NAME      the key goes down in frame F and is released in frame F+1
//   F hold NAME N   down in frame F, held for N frames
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
};

class ReplayScript {
 public:
  // Pointers a script may name: more fingers than a screen tells apart.
  static constexpr int kMaxPointer = 63;
  // Parses a script; throws std::runtime_error "FILE:LINE: what is wrong".
  static ReplayScript parse(const std::string& text, const std::string& fileName);
  // Reads a script from a regular file of at most kMaxBytes (a recorded half hour of play is a
  // few hundred kilobytes); throws eng::DataError for any other.
  static constexpr size_t kMaxBytes = size_t{16} << 20;
  static ReplayScript load(const std::string& path);

  // Queues into the engine what the script holds for its next call, each event once: while
  // an advert covers the game, the closeads and key releases of the frame due; otherwise the
  // frame's events (its closeads as taps on that spot).
  void feed(Engine& e);
  bool empty() const { return events_.empty(); }
  uint64_t lastFrame() const { return events_.empty() ? 0 : events_.rbegin()->first; }

 private:
  void queue(const ReplayEvent& ev, Engine& e) const;

  std::map<uint64_t, std::vector<ReplayEvent>> events_;
  // What has been fed of the frame due.
  uint64_t fedFrame_ = UINT64_MAX;
  bool coverFed_ = false, restFed_ = false;
};

// Writes the inputs of a run as a replay script.
class Recorder {
 public:
  explicit Recorder(const std::string& path);
  ~Recorder();
  // Opened, and every write so far went through; error() says why not.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void keyDown(uint64_t frame, const std::string& key);
  void keyUp(uint64_t frame, const std::string& key);
  void pointer(uint64_t frame, const PointerInput& p);
  void click(uint64_t frame, const std::string& path);
  // Writes the keys still held as held until this frame and closes the file; false when
  // anything failed to reach it.
  bool finish(uint64_t frame);
  // Records everything queued into the engine's input from now on.
  void attach(Engine& e);

 private:
  void line(const char* format, ...) __attribute__((format(printf, 2, 3)));
  std::FILE* out_ = nullptr;
  std::string error_;
  std::map<std::string, uint64_t> held_;
};

}  // namespace eng
