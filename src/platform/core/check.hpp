#pragma once
// Checks of a programmer's mistake that would otherwise be a silent null dereference. They
// stay on in every build: a failed one prints where and why, then stops the program.

namespace eng {

[[noreturn]] void checkFailed(const char* message, const char* condition, const char* file, int line);

}  // namespace eng

#define ENG_CHECK(condition, message) \
  ((condition) ? static_cast<void>(0) : ::eng::checkFailed(message, #condition, __FILE__, __LINE__))
