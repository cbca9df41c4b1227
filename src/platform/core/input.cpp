/*
 * Turns the events queued since the last frame into pressed and held keys and one list of pointer
 * events, emptying the queues so that each event counts once.
 */
#include "input.hpp"

namespace eng {

bool isGameKey(std::string_view name) {
  for (auto k : kGameKeys)
    if (k == name) return true;
  return false;
}

std::string gameKeyList() {
  std::string out;
  for (auto k : kGameKeys) {
    if (!out.empty()) out += ", ";
    out += k;
  }
  return out;
}

void Input::remove(Keys& keys, const std::string& key) {
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) {
      keys.erase(keys.begin() + static_cast<long>(i));
      return;
    }
}

void Input::beginFrame() {
  down_.clear();
  for (auto& k : queuedDown_) {
    // A repeated down event for a key already held is not a new press.
    if (!has(held_, k)) add(down_, k);
    add(held_, k);
  }
  for (auto& k : queuedUp_) remove(held_, k);
  // A key pressed and released between two frames still counts as pressed in this one.
  queuedDown_.clear();
  queuedUp_.clear();
  // Swapping keeps both lists' storage; clearing then drops the previous frame's events that
  // nobody took.
  framePointer_.swap(queuedPointer_);
  queuedPointer_.clear();
}

bool Input::beginCoveredCall() {
  bool close = false;
  for (auto& k : queuedDown_)
    if (k == kCloseAdvertKey) close = true;
  down_.clear();
  for (auto& k : queuedUp_) remove(held_, k);
  queuedDown_.clear();
  queuedUp_.clear();
  framePointer_.swap(queuedPointer_);
  queuedPointer_.clear();
  return close;
}

}  // namespace eng
