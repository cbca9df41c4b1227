#pragma once
// The one way the engine and the game tell the person running them of something that is not
// the run's failure: a damaged settings file set aside, a refused link, adverts turned off by
// a malformed unit. Each warning is one line; it goes to stderr as "lanerun: LINE" unless a
// listener takes it, so that a test can hear the warnings it provokes, or silence them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Says line (one line, without "lanerun: " and without a newline). Safe from any thread.
void warn(std::string_view line);

// Where warnings go instead of stderr; an empty listener sends them back to stderr. Returns
// the listener it replaces.
using WarningListener = std::function<void(const std::string& line)>;
WarningListener setWarningListener(WarningListener listener);

// Every warning said while it lives, kept instead of printed (a test's ears).
class HeardWarnings {
 public:
  HeardWarnings();
  ~HeardWarnings();
  HeardWarnings(const HeardWarnings&) = delete;
  HeardWarnings& operator=(const HeardWarnings&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  WarningListener before_;
};

}  // namespace eng
