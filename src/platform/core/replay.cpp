#include "replay.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "datafile.hpp"

namespace eng {

namespace {
template <class T>
T readNumber(std::istringstream& in, const std::string& where, const char* what) {
  T v;
  if (!(in >> v)) throw std::runtime_error(where + ": expected " + what);
  return v;
}

// A whole word as a number.
template <class T>
T token(const std::string& word, const std::string& where, const char* what) {
  std::istringstream in(word);
  T v;
  if (!(in >> v) || in.peek() != std::char_traits<char>::eof()) throw std::runtime_error(where + ": expected " + what);
  return v;
}

// "1.250s" (or the length of a hold, "0.5s"): seconds of play, a finite number not below 0.
double seconds(const std::string& word, const std::string& where) {
  const std::string number = word.substr(0, word.size() - 1);
  std::istringstream in(number);
  double v;
  if (number.empty() || !(in >> v) || in.peek() != std::char_traits<char>::eof() || !std::isfinite(v) || v < 0)
    throw std::runtime_error(where + ": expected seconds of play such as 1.250s, found \"" + word + "\"");
  return v;
}

// Marks an up that gave no position until the script is read whole.
const std::string kAtLastPosition = "@last";
}  // namespace

ReplayScript ReplayScript::parse(const std::string& text, const std::string& fileName) {
  ReplayScript s;
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(lines, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) continue;
    std::string where = fileName + ":" + std::to_string(lineNo);
    // A line is timed by a frame number or by seconds of play ("1.250s"), never both in one
    // script: the two clocks part at any rate but the one a script was written at.
    uint64_t frame = 0;
    double at = 0;
    const bool timed = first.size() > 1 && first.back() == 's';
    if (timed) {
      at = seconds(first, where);
    } else {
      try {
        size_t used = 0;
        long long f = std::stoll(first, &used);
        if (used != first.size() || f < 0) throw std::invalid_argument(first);
        frame = static_cast<uint64_t>(f);
      } catch (const std::exception&) {
        throw std::runtime_error(where + ": expected a frame number or seconds (1.250s) first, found \"" + first +
                                 "\"");
      }
    }
    if (s.clock_ == Clock::Unknown) s.clock_ = timed ? Clock::Seconds : Clock::Frames;
    if ((s.clock_ == Clock::Seconds) != timed)
      throw std::runtime_error(where + ": this script times its lines in " +
                               (s.clock_ == Clock::Seconds ? "seconds" : "frames") + ", this line in the other");
    // The events of this line, in the order they are due.
    auto add = [&](ReplayEvent ev) {
      if (timed)
        s.timed_.emplace_back(at, std::move(ev));
      else
        s.events_[frame].push_back(std::move(ev));
    };
    std::string verb;
    if (!(in >> verb)) throw std::runtime_error(where + ": expected an event after the line's time");
    ReplayEvent ev{};
    if (verb == "key" || verb == "hold") {
      std::string key;
      if (!(in >> key)) throw std::runtime_error(where + ": expected a key name");
      if (!isGameKey(key)) throw std::runtime_error(where + ": unknown key \"" + key + "\" (" + gameKeyList() + ")");
      if (timed) {
        // A key is released in the frame after the one it went down in; a hold lasts seconds.
        ReplayEvent down{ReplayEvent::Type::KeyDown, key};
        if (verb == "key") {
          down.tap = true;
          add(down);
        } else {
          std::string length;
          if (!(in >> length) || length.size() < 2 || length.back() != 's')
            throw std::runtime_error(where + ": expected how many seconds to hold the key (0.5s)");
          const double d = seconds(length, where);
          if (!(d > 0)) throw std::runtime_error(where + ": a key is held for more than 0 seconds");
          add(down);
          s.timed_.emplace_back(at + d, ReplayEvent{ReplayEvent::Type::KeyUp, key});
        }
      } else {
        long n = 1;
        if (verb == "hold") {
          n = readNumber<long>(in, where, "how many frames to hold the key");
          if (n < 1) throw std::runtime_error(where + ": a key is held for at least 1 frame");
        }
        s.events_[frame].push_back({ReplayEvent::Type::KeyDown, key});
        s.events_[frame + static_cast<uint64_t>(n)].push_back({ReplayEvent::Type::KeyUp, key});
      }
    } else if (verb == "down" || verb == "move" || verb == "up") {
      ev.type = verb == "down"   ? ReplayEvent::Type::PointerDown
                : verb == "move" ? ReplayEvent::Type::PointerMove
                                 : ReplayEvent::Type::PointerUp;
      std::vector<std::string> rest;
      for (std::string t; in >> t;) rest.push_back(t);
      // An up may leave out where: it is released where its pointer was last.
      if (verb == "up" && rest.empty()) {
        ev.text = kAtLastPosition;
      } else {
        if (rest.size() < 2) throw std::runtime_error(where + ": expected X and Y");
        if (rest.size() > 3)
          throw std::runtime_error(where + ": unexpected \"" + rest[3] + "\" at the end of the line");
        ev.x = token<float>(rest[0], where, "X and Y");
        ev.y = token<float>(rest[1], where, "X and Y");
        if (!std::isfinite(ev.x) || !std::isfinite(ev.y)) throw std::runtime_error(where + ": expected X and Y");
        if (rest.size() == 3) {
          long id = token<long>(rest[2], where, "a pointer number after X and Y");
          if (id < 0 || id > kMaxPointer)
            throw std::runtime_error(where + ": a pointer number is 0 to " + std::to_string(kMaxPointer));
          ev.pointer = static_cast<int>(id);
        }
      }
      add(ev);
      continue;
    } else if (verb == "click") {
      std::string path;
      std::getline(in >> std::ws, path);
      while (!path.empty() && (path.back() == ' ' || path.back() == '\t' || path.back() == '\r')) path.pop_back();
      if (path.empty()) throw std::runtime_error(where + ": expected the path of a button");
      add({ReplayEvent::Type::Click, path});
      continue;
    } else if (verb == "closead") {
      add({ReplayEvent::Type::CloseAd});
    } else {
      throw std::runtime_error(where + ": unknown event \"" + verb + "\" (key, hold, down, move, up, click, closead)");
    }
    std::string extra;
    if (in >> extra) throw std::runtime_error(where + ": unexpected \"" + extra + "\" at the end of the line");
  }
  // An up that gave no position: its pointer's last, in the order the lines play.
  std::map<int, glm::vec2> last;
  auto place = [&](ReplayEvent& ev) {
    const bool pointer = ev.type == ReplayEvent::Type::PointerDown || ev.type == ReplayEvent::Type::PointerMove ||
                         ev.type == ReplayEvent::Type::PointerUp;
    if (!pointer) return;
    if (ev.text == kAtLastPosition) {
      ev.text.clear();
      if (auto it = last.find(ev.pointer); it != last.end()) ev.x = it->second.x, ev.y = it->second.y;
    }
    last[ev.pointer] = {ev.x, ev.y};
  };
  for (auto& [frame, events] : s.events_)
    for (auto& ev : events) place(ev);
  // Timed lines in the order they are due; those due together in the order written.
  std::stable_sort(s.timed_.begin(), s.timed_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [at, ev] : s.timed_) place(ev);
  return s;
}

ReplayScript ReplayScript::load(const std::string& path) {
  return parse(readFileText(path, kMaxBytes, "the replay script"), path);
}

void ReplayScript::feed(Engine& e) {
  const uint64_t frame = e.frameCount();
  if (frame != fedFrame_) {
    fedFrame_ = frame;
    coverFed_ = restFed_ = false;
    // What this frame holds: the lines of its number, or those timed up to its start (a hair
    // early counts, for the sum of a rate's deltas falls a rounding short of a time written
    // at that rate).
    due_.clear();
    if (auto it = events_.find(frame); it != events_.end())
      for (auto& ev : it->second) due_.push_back(ev);
    const double now = e.playedSeconds() + kEarly;
    for (; nextTimed_ < timed_.size() && timed_[nextTimed_].first <= now; ++nextTimed_) {
      const ReplayEvent& ev = timed_[nextTimed_].second;
      // A key goes up in a later frame than it went down in, whatever the rate: a key
      // pressed in the next one, a hold shorter than this rate's frame there too.
      const bool downNow = std::any_of(due_.begin(), due_.end(), [&](const ReplayEvent& d) {
        return d.type == ReplayEvent::Type::KeyDown && d.text == ev.text;
      });
      if (ev.type == ReplayEvent::Type::KeyUp && downNow)
        events_[frame + 1].push_back(ev);
      else
        due_.push_back(ev);
      if (ev.tap) events_[frame + 1].push_back({ReplayEvent::Type::KeyUp, ev.text});
    }
  }
  if (due_.empty()) return;
  // What a call under an advert takes from a person.
  auto forAdvert = [](const ReplayEvent& ev) {
    return ev.type == ReplayEvent::Type::CloseAd || ev.type == ReplayEvent::Type::KeyUp;
  };
  if (e.ads().overlayOpen()) {
    if (coverFed_) return;
    coverFed_ = true;
    for (auto& ev : due_)
      if (forAdvert(ev)) queue(ev, e);
    return;
  }
  if (restFed_) return;
  restFed_ = true;
  for (auto& ev : due_)
    if (!coverFed_ || !forAdvert(ev)) queue(ev, e);
}

void ReplayScript::queue(const ReplayEvent& ev, Engine& e) const {
  auto& in = e.input();
  switch (ev.type) {
    case ReplayEvent::Type::KeyDown:
      in.queueKeyDown(ev.text);
      break;
    case ReplayEvent::Type::KeyUp:
      in.queueKeyUp(ev.text);
      break;
    case ReplayEvent::Type::PointerDown:
      in.queuePointer({PointerInput::Type::Down, ev.pointer, {ev.x, ev.y}});
      break;
    case ReplayEvent::Type::PointerMove:
      in.queuePointer({PointerInput::Type::Move, ev.pointer, {ev.x, ev.y}});
      break;
    case ReplayEvent::Type::PointerUp:
      in.queuePointer({PointerInput::Type::Up, ev.pointer, {ev.x, ev.y}});
      break;
    case ReplayEvent::Type::Click:
      e.queueClick(ev.text);
      break;
    case ReplayEvent::Type::CloseAd:
      in.queueTap(e.advertCloseRect().center());
      break;
  }
}

Recorder::Recorder(const std::string& path, bool seconds) : seconds_(seconds) {
  out_ = std::fopen(path.c_str(), "w");
  if (!out_) error_ = std::strerror(errno);
  line("# lanerun replay%s\n", seconds_ ? ", timed in seconds of play" : "");
}

Recorder::~Recorder() {
  if (out_) std::fclose(out_);
}

void Recorder::line(const char* format, ...) {
  if (!out_ || !ok()) return;
  va_list args;
  va_start(args, format);
  if (std::vfprintf(out_, format, args) < 0) error_ = std::strerror(errno);
  va_end(args);
}

Recorder::Stamp Recorder::now(const Engine& e) { return {e.frameCount(), e.playedSeconds()}; }

// A frame's number, or its start in seconds of play to the microsecond: a frame at 120 a
// second is 8333 of them, so a time read back falls in the frame it was written for.
std::string Recorder::when(const Stamp& at) const {
  char text[40];
  if (seconds_)
    std::snprintf(text, sizeof text, "%.6fs", at.seconds);
  else
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(at.frame));
  return text;
}

void Recorder::keyDown(const Stamp& at, const std::string& key) {
  if (!isGameKey(key)) return;
  held_[key] = at;
}

void Recorder::keyUp(const Stamp& at, const std::string& key) {
  auto it = held_.find(key);
  if (it == held_.end()) return;
  const Stamp& down = it->second;
  uint64_t n = at.frame > down.frame ? at.frame - down.frame : 1;
  if (n == 1)
    line("%s key %s\n", when(down).c_str(), key.c_str());
  else if (seconds_)
    line("%s hold %s %.6fs\n", when(down).c_str(), key.c_str(), at.seconds - down.seconds);
  else
    line("%s hold %s %llu\n", when(down).c_str(), key.c_str(), static_cast<unsigned long long>(n));
  held_.erase(it);
}

void Recorder::pointer(const Stamp& at, const PointerInput& p) {
  const char* verb = p.type == PointerInput::Type::Down ? "down" : p.type == PointerInput::Type::Move ? "move" : "up";
  // Nine significant digits read back as the same float (FLT_DECIMAL_DIG): a move a hair under
  // the drag threshold stays under it. The mouse's pointer number, 0, is left out.
  char id[16] = "";
  if (p.pointerId != 0) std::snprintf(id, sizeof id, " %d", p.pointerId);
  line("%s %s %.9g %.9g%s\n", when(at).c_str(), verb, static_cast<double>(p.position.x),
       static_cast<double>(p.position.y), id);
}

bool Recorder::finish(const Engine& e) {
  const Stamp at = now(e);
  while (!held_.empty()) keyUp(at, held_.begin()->first);
  if (out_) {
    if (std::fclose(out_) != 0 && error_.empty()) error_ = std::strerror(errno);
    out_ = nullptr;
  }
  return error_.empty();
}

void Recorder::attach(Engine& e) {
  // Events queued between frames apply at the start of the next one, whose number is the
  // engine's frame count (and its start the seconds played). While an advert covers the game
  // the next call runs no frame and takes only a tap on the advert's close button or its
  // close key (written as a closead) and the release of keys held: the rest reaches nothing
  // and is not written.
  e.input().onKey = [this, &e](const std::string& key, bool down) {
    if (!down)
      keyUp(now(e), key);
    else if (!e.ads().overlayOpen())
      keyDown(now(e), key);
    else if (key == kCloseAdvertKey)
      line("%s closead\n", when(now(e)).c_str());
  };
  e.input().onPointer = [this, &e](const PointerInput& p) {
    if (!e.ads().overlayOpen())
      pointer(now(e), p);
    else if (p.type == PointerInput::Type::Down && e.advertCloseRect().contains(p.position))
      line("%s closead\n", when(now(e)).c_str());
  };
  e.onClick = [this, &e](const std::string& path) {
    if (!e.ads().overlayOpen()) line("%s click %s\n", when(now(e)).c_str(), path.c_str());
  };
}

}  // namespace eng
