#pragma once
// Sounds and music synthesised in code, by the names scene data gives AudioSource::clip:
// effects "dano_alto", "dano_baixo", "batida", "pulo", "derrapada", "derrota", "vitoria",
// "click", "pegar", "acai"; musics "musica_fase" (levels) and "musica_menu" (menus), which
// loop seamlessly. Mono, peaks under full scale.

#include "platform/core/assets.hpp"

namespace art {

void registerSounds(eng::Assets& a);

}  // namespace art
