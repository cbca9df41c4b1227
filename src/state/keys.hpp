#pragma once
// Keys of the stored settings.

#include <string>
#include <string_view>

namespace keys {

inline constexpr const char* personagem = "personagem";        // character 1..4: read with character()
inline constexpr const char* musica = "musica";                // 2 on, 1 off
inline constexpr const char* som = "som";                      // 2 on, 1 off
inline constexpr const char* atvADS = "atvADS";                // 0 after a level started: adverts may show
inline constexpr const char* aviso = "aviso";                  // 2 once the notice was shown
inline constexpr const char* FASEescolhida = "FASEescolhida";  // text: the level chosen last

// Characters, as stored under "personagem".
inline constexpr int kFirstCharacter = 1;  // negao
inline constexpr int kLastCharacter = 4;   // malaco

// The stored character, 1..4. Any other stored value (a damaged store, a mistyped --set)
// reads as the first character, said once on stderr, so that no screen waits for ever on a
// character it has no scene for; absent (nothing chosen yet) reads as the first too.
int character();

// The player's conveniences, beside what the rules store.
inline constexpr const char* dica = "dica";  // 2 once the first-run hint has done its work
// 2 once the screen (a scene by its name) has run to its own end: from then on it can be skipped.
inline std::string visto(std::string_view scene) { return "visto_" + std::string(scene); }
// The best time of a won level for a character, in milliseconds (absent: none yet).
inline std::string recorde(std::string_view level, int personagem) {
  return "recorde_" + std::string(level) + "_" + std::to_string(personagem);
}
inline constexpr int kDone = 2;  // "dica" and "visto_..."

// Switch values of "musica" and "som".
inline constexpr int kOn = 2;
inline constexpr int kOff = 1;

// "atvADS": the main menu holds adverts back, a level's start lets them show.
inline constexpr int kAdvertsAllowed = 0;
inline constexpr int kAdvertsHeld = 1;

// "aviso": the one-off notice has been shown.
inline constexpr int kNoticeShown = 2;

// Level progress values stored under a level key.
inline constexpr int kNeverOpened = 0;
inline constexpr int kOpen = 1;
inline constexpr int kWonOneStar = 2;
inline constexpr int kWonThreeStars = 4;

}  // namespace keys
