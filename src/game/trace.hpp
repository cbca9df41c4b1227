#pragma once
// The per-frame trace: one JSON object a line with the frame, the scene, the time and every
// shared run-state field under its owner-qualified name.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"

namespace game {

// Writes trace lines into one buffer that it keeps, so that a line costs little once the
// buffer has grown: a number is formatted again, and a text escaped again, only when it
// differs from what that field held the line before.
class TraceFormatter {
 public:
  // The line of the current state, without the trailing newline; valid until the next call.
  const std::string& line(eng::Engine& e);

 private:
  friend struct LineVisitor;
  struct Text {
    std::string value, escaped;
  };
  struct Number {
    uint64_t bits = 0;  // the double's
    std::string written;
  };
  std::string line_;
  std::vector<Text> texts_;      // by the order texts come in a line
  std::vector<Number> numbers_;  // by the order numbers come in a line
};

class TraceWriter {
 public:
  explicit TraceWriter(const std::string& path);
  ~TraceWriter();
  // Opened, and every write so far went through; error() says why not.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Writes the line of the frame that just ran.
  void write(eng::Engine& e);
  // Writes out what is buffered and closes the file; false when anything failed to reach it.
  bool close();

 private:
  std::FILE* out_ = nullptr;
  std::string error_;
  TraceFormatter format_;
};

// The trace line of the current state, without the trailing newline.
std::string traceLine(eng::Engine& e);

}  // namespace game
