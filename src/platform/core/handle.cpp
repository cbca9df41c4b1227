#include "handle.hpp"

#include <cstdio>
#include <cstdlib>

namespace eng {

// Straight to stderr, never through the warnings' listener: the program stops here, and what
// stopped it must be seen whoever listens.
void checkFailed(const char* message, const char* condition, const char* file, int line) {
  std::fprintf(stderr, "lanerun: programming error at %s:%d: %s (%s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

void checkFailed(const std::string& message, const char* condition, const char* file, int line) {
  checkFailed(message.c_str(), condition, file, line);
}

uint32_t SlotTable::acquire(Tracked* t, uint32_t& generation) {
  if (entries_.empty()) entries_.emplace_back();  // slot 0
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.push_back({});
    // Room for every slot to be free at once, so that a release never allocates.
    if (free_.capacity() < entries_.capacity()) free_.reserve(entries_.capacity());
  }
  entries_[slot].ptr = t;
  generation = entries_[slot].generation;
  return slot;
}

void SlotTable::release(uint32_t slot) {
  if (slot == 0 || slot >= entries_.size()) return;
  entries_[slot].ptr = nullptr;
  if (++entries_[slot].generation == 0) entries_[slot].generation = 1;
  free_.push_back(slot);
}

}  // namespace eng
