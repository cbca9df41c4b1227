#include "replay.hpp"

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
    uint64_t frame;
    try {
      size_t used = 0;
      long long f = std::stoll(first, &used);
      if (used != first.size() || f < 0) throw std::invalid_argument(first);
      frame = static_cast<uint64_t>(f);
    } catch (const std::exception&) {
      throw std::runtime_error(where + ": expected a frame number first, found \"" + first + "\"");
    }
    std::string verb;
    if (!(in >> verb)) throw std::runtime_error(where + ": expected an event after the frame number");
    ReplayEvent ev{};
    if (verb == "key" || verb == "hold") {
      std::string key;
      if (!(in >> key)) throw std::runtime_error(where + ": expected a key name");
      if (!isGameKey(key))
        throw std::runtime_error(where + ": unknown key \"" + key + "\" (" + gameKeyList() + ")");
      long n = 1;
      if (verb == "hold") {
        n = readNumber<long>(in, where, "how many frames to hold the key");
        if (n < 1) throw std::runtime_error(where + ": a key is held for at least 1 frame");
      }
      s.events_[frame].push_back({ReplayEvent::Type::KeyDown, key});
      s.events_[frame + static_cast<uint64_t>(n)].push_back({ReplayEvent::Type::KeyUp, key});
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
      s.events_[frame].push_back(ev);
      continue;
    } else if (verb == "click") {
      std::string path;
      std::getline(in >> std::ws, path);
      while (!path.empty() && (path.back() == ' ' || path.back() == '\t' || path.back() == '\r')) path.pop_back();
      if (path.empty()) throw std::runtime_error(where + ": expected the path of a button");
      s.events_[frame].push_back({ReplayEvent::Type::Click, path});
      continue;
    } else if (verb == "closead") {
      s.events_[frame].push_back({ReplayEvent::Type::CloseAd});
    } else {
      throw std::runtime_error(where + ": unknown event \"" + verb + "\" (key, hold, down, move, up, click, closead)");
    }
    std::string extra;
    if (in >> extra) throw std::runtime_error(where + ": unexpected \"" + extra + "\" at the end of the line");
  }
  // An up that gave no position: its pointer's last, in the order the frames play.
  std::map<int, glm::vec2> at;
  for (auto& [frame, events] : s.events_)
    for (auto& ev : events) {
      const bool pointer = ev.type == ReplayEvent::Type::PointerDown || ev.type == ReplayEvent::Type::PointerMove ||
                           ev.type == ReplayEvent::Type::PointerUp;
      if (!pointer) continue;
      if (ev.text == kAtLastPosition) {
        ev.text.clear();
        if (auto it = at.find(ev.pointer); it != at.end()) ev.x = it->second.x, ev.y = it->second.y;
      }
      at[ev.pointer] = {ev.x, ev.y};
    }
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
  }
  auto it = events_.find(frame);
  if (it == events_.end()) return;
  // What a call under an advert takes from a person.
  auto forAdvert = [](const ReplayEvent& ev) {
    return ev.type == ReplayEvent::Type::CloseAd || ev.type == ReplayEvent::Type::KeyUp;
  };
  if (e.ads().overlayOpen()) {
    if (coverFed_) return;
    coverFed_ = true;
    for (auto& ev : it->second)
      if (forAdvert(ev)) queue(ev, e);
    return;
  }
  if (restFed_) return;
  restFed_ = true;
  for (auto& ev : it->second)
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

Recorder::Recorder(const std::string& path) {
  out_ = std::fopen(path.c_str(), "w");
  if (!out_) error_ = std::strerror(errno);
  line("# lanerun replay\n");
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

void Recorder::keyDown(uint64_t frame, const std::string& key) {
  if (!isGameKey(key)) return;
  held_[key] = frame;
}

void Recorder::keyUp(uint64_t frame, const std::string& key) {
  auto it = held_.find(key);
  if (it == held_.end()) return;
  uint64_t n = frame > it->second ? frame - it->second : 1;
  if (n == 1)
    line("%llu key %s\n", static_cast<unsigned long long>(it->second), key.c_str());
  else
    line("%llu hold %s %llu\n", static_cast<unsigned long long>(it->second), key.c_str(),
         static_cast<unsigned long long>(n));
  held_.erase(it);
}

void Recorder::pointer(uint64_t frame, const PointerInput& p) {
  const char* verb = p.type == PointerInput::Type::Down   ? "down"
                     : p.type == PointerInput::Type::Move ? "move"
                                                               : "up";
  // Nine significant digits read back as the same float (FLT_DECIMAL_DIG): a move a hair under
  // the drag threshold stays under it. The mouse's pointer number, 0, is left out.
  char id[16] = "";
  if (p.pointerId != 0) std::snprintf(id, sizeof id, " %d", p.pointerId);
  line("%llu %s %.9g %.9g%s\n", static_cast<unsigned long long>(frame), verb, static_cast<double>(p.position.x),
       static_cast<double>(p.position.y), id);
}

bool Recorder::finish(uint64_t frame) {
  while (!held_.empty()) keyUp(frame, held_.begin()->first);
  if (out_) {
    if (std::fclose(out_) != 0 && error_.empty()) error_ = std::strerror(errno);
    out_ = nullptr;
  }
  return error_.empty();
}

void Recorder::attach(Engine& e) {
  // Events queued between frames apply at the start of the next one, whose number is the
  // engine's frame count. While an advert covers the game the next call runs no frame and
  // takes only a tap on the advert's close button or its close key (written as a closead)
  // and the release of keys held: the rest reaches nothing and is not written.
  e.input().onKey = [this, &e](const std::string& key, bool down) {
    if (!down)
      keyUp(e.frameCount(), key);
    else if (!e.ads().overlayOpen())
      keyDown(e.frameCount(), key);
    else if (key == kCloseAdvertKey)
      line("%llu closead\n", static_cast<unsigned long long>(e.frameCount()));
  };
  e.input().onPointer = [this, &e](const PointerInput& p) {
    if (!e.ads().overlayOpen())
      pointer(e.frameCount(), p);
    else if (p.type == PointerInput::Type::Down && e.advertCloseRect().contains(p.position))
      line("%llu closead\n", static_cast<unsigned long long>(e.frameCount()));
  };
  e.onClick = [this, &e](const std::string& path) {
    if (!e.ads().overlayOpen()) click(e.frameCount(), path);
  };
}

void Recorder::click(uint64_t frame, const std::string& path) {
  line("%llu click %s\n", static_cast<unsigned long long>(frame), path.c_str());
}

}  // namespace eng
