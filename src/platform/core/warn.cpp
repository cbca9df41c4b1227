/*
 * Hands each warning to the one current listener, or to stderr without one, under a mutex that
 * also guards replacing it.
 */
#include "warn.hpp"

#include <cstdio>
#include <mutex>

namespace eng {

namespace {
std::mutex& gate() {
  static std::mutex m;
  return m;
}
WarningListener& listener() {
  static WarningListener l;
  return l;
}
}  // namespace

void warn(std::string_view line) {
  std::lock_guard<std::mutex> lock(gate());
  if (listener()) {
    // Runs with the mutex held, so a listener must not call warn or setWarningListener itself.
    listener()(std::string(line));
    return;
  }
  std::fprintf(stderr, "lanerun: %.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stderr);
}

WarningListener setWarningListener(WarningListener l) {
  std::lock_guard<std::mutex> lock(gate());
  WarningListener before = std::move(listener());
  listener() = std::move(l);
  return before;
}

HeardWarnings::HeardWarnings() {
  before_ = setWarningListener([this](const std::string& line) { lines_.push_back(line); });
}

// Nested instances must end in reverse order, since each restores the listener it replaced.
HeardWarnings::~HeardWarnings() { setWarningListener(std::move(before_)); }

}  // namespace eng
