#pragma once
// Checks of a programmer's mistake: one that would otherwise be a silent null dereference, or
// a set-up of the engine that cannot be meant (a class or a field given two meanings). They
// stay on in every build: a failed one prints where and why, then stops the program. Bad data
// is never one of them: that is a DataError, with the file.

#include <string>

namespace eng {

[[noreturn]] void checkFailed(const char* message, const char* condition, const char* file, int line);
[[noreturn]] void checkFailed(const std::string& message, const char* condition, const char* file, int line);

}  // namespace eng

#define ENG_CHECK(condition, message) \
  ((condition) ? static_cast<void>(0) : ::eng::checkFailed(message, #condition, __FILE__, __LINE__))
