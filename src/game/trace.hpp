#pragma once
// The per-frame trace: one JSON object a line with the frame, the scene, the time and every
// shared run-state field under its owner-qualified name.

#include <cstdio>
#include <string>

#include "platform/core/engine.hpp"

namespace game {

class TraceWriter {
 public:
  explicit TraceWriter(const std::string& path);
  ~TraceWriter();
  bool ok() const { return out_ != nullptr; }
  // Writes the line of the frame that just ran.
  void write(eng::Engine& e);

 private:
  std::FILE* out_ = nullptr;
};

// The trace line of the current state, without the trailing newline.
std::string traceLine(eng::Engine& e);

}  // namespace game
