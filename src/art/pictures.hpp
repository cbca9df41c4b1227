#pragma once
// Pictures drawn in code, by the names scene data gives Image::sprite, RawImage::texture and
// the behaviours' picture fields: vida1..vida3 (life icon, 1 to 3 hearts), estrela (star),
// vitoria / derrota (result banners), botao_reiniciar / botao_continuar (result buttons),
// carregando (loading), capa (full-screen cover), seta_esquerda / seta_direita / seta_cima /
// seta_baixo (control hints), painel (warning panel), balao (message balloon), anuncio and
// anuncio_fechar (the advert over the game and its close button). Their captions are the
// game's own texts, written with the system font.

#include "platform/core/assets.hpp"

namespace art {

void registerPictures(eng::Assets& a);
// The advert over the game (eng::Engine::AdvertPictures): its card and its close button.
inline constexpr const char* kAdvertCard = "anuncio";
inline constexpr const char* kAdvertClose = "anuncio_fechar";
// The showcase's photograph of the four runners, "foto".
void registerPhoto(eng::Assets& a);

}  // namespace art
