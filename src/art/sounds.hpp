#pragma once
// Sounds and music synthesised in code, by the names scene data gives AudioSource::clip:
// effects "dano_alto", "dano_baixo", "batida", "pulo", "derrapada", "derrota", "vitoria",
// "click", "pegar", "acai", "estouro" (a burst out of the water), "mergulho" (a dive),
// "sibilo" (a striking snake); musics "musica_fase" (levels), "musica_perseguicao" (chase
// levels), "musica_menu" (menus), "musica_suspense", "musica_final", "musica_vitrine" (the
// showcase) and "musica_zeramento" (the closing screen), which loop seamlessly. Mono, peaks
// under full scale.

#include "platform/core/assets.hpp"

namespace art {

void registerSounds(eng::Assets& a);

}  // namespace art
