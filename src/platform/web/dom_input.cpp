/*
 * Translates browser key codes and touch identifiers into the engine's key names and small pointer
 * ids. Key lookup keeps no state; Fingers remembers which touch holds which slot between down()
 * and up().
 */
#include "platform/web/dom_input.hpp"

#include <cctype>
#include <string>

#include "platform/core/input.hpp"

namespace web {

namespace {
// "a" -> "KeyA", "space" -> "Space": the DOM's code of a key the engine names.
std::string codeOf(std::string_view name) {
  // The casts matter: isalpha and toupper are undefined for negative char values.
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
    return std::string("Key") + static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  std::string c(name);
  if (!c.empty()) c[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])));
  return c;
}
}  // namespace

const char* gameKeyForCode(std::string_view code) {
  for (std::string_view name : eng::kGameKeys)
    if (codeOf(name) == code) return name.data();
  return nullptr;
}

// A touch already known keeps its id. After touches 50 and 51 take 1 and 2, up(50) frees 1 and the
// next new touch gets it.
int Fingers::down(long touch) {
  if (int id = find(touch)) return id;
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i] == kFree) return slots_[i] = touch, static_cast<int>(i) + 1;
  slots_.push_back(touch);
  return static_cast<int>(slots_.size());
}

int Fingers::find(long touch) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i] == touch) return static_cast<int>(i) + 1;
  return 0;
}

int Fingers::up(long touch) {
  int id = find(touch);
  // The slot is emptied, not erased, so the other fingers keep their ids.
  if (id) slots_[static_cast<size_t>(id) - 1] = kFree;
  return id;
}

}  // namespace web
