/*
 * Reads the stored character and replaces any value outside the range, so callers can use the
 * result unchecked.
 */
#include "state/keys.hpp"

#include <string>

#include "platform/core/engine.hpp"

namespace keys {

int character() {
  eng::Settings& s = eng::settings();
  const int p = s.getInt(personagem);
  if (p >= kFirstCharacter && p <= kLastCharacter) return p;
  // An absent value falls back silently; one that is present but out of range, such as 7, is
  // reported.
  if (s.has(personagem))
    s.warnOnce(personagem, "lanerun: the stored character \"" + s.getString(personagem) + "\" is not one of " +
                               std::to_string(kFirstCharacter) + ".." + std::to_string(kLastCharacter) +
                               "; playing as character " + std::to_string(kFirstCharacter));
  return kFirstCharacter;
}

}  // namespace keys
