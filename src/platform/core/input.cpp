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

void Input::beginFrame() {
  down_.clear();
  for (auto& k : queuedDown_) {
    if (!held_.count(k)) down_.insert(k);
    held_.insert(k);
  }
  for (auto& k : queuedUp_) held_.erase(k);
  // A key pressed and released between two frames still counts as pressed in this one.
  queuedDown_.clear();
  queuedUp_.clear();
  framePointer_ = std::move(queuedPointer_);
  queuedPointer_.clear();
}

bool Input::beginCoveredCall() {
  bool close = false;
  for (auto& k : queuedDown_)
    if (k == kCloseAdvertKey) close = true;
  down_.clear();
  for (auto& k : queuedUp_) held_.erase(k);
  queuedDown_.clear();
  queuedUp_.clear();
  framePointer_ = std::move(queuedPointer_);
  queuedPointer_.clear();
  return close;
}

}  // namespace eng
