#include "input.hpp"

namespace eng {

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

}  // namespace eng
