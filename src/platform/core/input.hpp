#pragma once
// Keyboard and pointer state for one frame. Backends queue raw events; the engine turns them
// into this frame's state at the start of the frame.

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The keys the game reads, by the names the rules ask for, replay scripts write and every
// backend maps its keyboard onto. Nothing else reaches the game as a key. "p" and "escape"
// pause the game; while an advert covers it "escape" closes the advert.
inline constexpr std::array<std::string_view, 8> kGameKeys = {"a", "d", "s", "space", "q", "r", "p", "escape"};
inline constexpr std::string_view kCloseAdvertKey = "escape";
bool isGameKey(std::string_view name);
// "a, d, s, space, q, r", for messages.
std::string gameKeyList();

struct PointerInput {
  enum class Type { Down, Move, Up } type;
  int pointerId = 0;
  glm::vec2 position{0.0f};  // screen pixels, origin bottom left
};

class Input {
 public:
  // Backend side: queue events for the next frame.
  void queueKeyDown(const std::string& key) {
    if (onKey) onKey(key, true);
    queuedDown_.push_back(key);
  }
  void queueKeyUp(const std::string& key) {
    if (onKey) onKey(key, false);
    queuedUp_.push_back(key);
  }
  void queuePointer(const PointerInput& p) {
    if (onPointer) onPointer(p);
    queuedPointer_.push_back(p);
  }
  // A press and release at one point within the next frame.
  void queueTap(glm::vec2 p, int pointerId = 0) {
    queuePointer({PointerInput::Type::Down, pointerId, p});
    queuePointer({PointerInput::Type::Up, pointerId, p});
  }
  // Told of every event queued, for recording a replay.
  std::function<void(const std::string& key, bool down)> onKey;
  std::function<void(const PointerInput&)> onPointer;

  // Game side.
  bool keyDown(std::string_view key) const { return has(down_, key); }
  bool keyHeld(std::string_view key) const { return has(held_, key); }

  // Engine side: applies the queued events as this frame's state.
  void beginFrame();
  // Engine side, for a call in which no frame of the game runs (an advert has the screen):
  // keys released since are released, keys pressed are dropped, so that none of them reaches
  // the game later; the pointer events are handed over as beginFrame does. True when the
  // advert's close key went down.
  bool beginCoveredCall();
  // This frame's pointer events, once: a second call before the next frame has none. The list
  // lasts until then.
  std::vector<PointerInput>& takePointerEvents() {
    taken_.swap(framePointer_);
    framePointer_.clear();
    return taken_;
  }

 private:
  // The keys down or held: a handful of short names, in lists that keep their room from frame
  // to frame rather than sets that allocate a node a key.
  using Keys = std::vector<std::string>;
  static bool has(const Keys& keys, std::string_view key) {
    for (const std::string& k : keys)
      if (k == key) return true;
    return false;
  }
  static void add(Keys& keys, const std::string& key) {
    if (!has(keys, key)) keys.push_back(key);
  }
  static void remove(Keys& keys, const std::string& key);
  Keys queuedDown_, queuedUp_;
  std::vector<PointerInput> queuedPointer_, framePointer_, taken_;
  Keys down_, held_;
};

}  // namespace eng
