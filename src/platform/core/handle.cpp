#include "handle.hpp"

#include <cstdio>
#include <cstdlib>

namespace eng {

void checkFailed(const char* message, const char* condition, const char* file, int line) {
  std::fprintf(stderr, "lanerun: programming error at %s:%d: %s (%s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

std::vector<SlotTable::Entry>& SlotTable::entries() {
  static std::vector<Entry> e(1);  // slot 0 is never used
  return e;
}

std::vector<uint32_t>& SlotTable::freeSlots() {
  static std::vector<uint32_t> f;
  return f;
}

uint32_t SlotTable::acquire(Tracked* t, uint32_t& generation) {
  auto& e = entries();
  auto& f = freeSlots();
  uint32_t slot;
  if (!f.empty()) {
    slot = f.back();
    f.pop_back();
  } else {
    slot = static_cast<uint32_t>(e.size());
    e.push_back({});
  }
  e[slot].ptr = t;
  generation = e[slot].generation;
  return slot;
}

void SlotTable::release(uint32_t slot) {
  auto& e = entries();
  if (slot == 0 || slot >= e.size()) return;
  e[slot].ptr = nullptr;
  if (++e[slot].generation == 0) e[slot].generation = 1;
  freeSlots().push_back(slot);
}

Tracked* SlotTable::lookup(uint32_t slot, uint32_t generation) {
  auto& e = entries();
  if (slot == 0 || slot >= e.size()) return nullptr;
  const Entry& en = e[slot];
  return en.generation == generation ? en.ptr : nullptr;
}

}  // namespace eng
