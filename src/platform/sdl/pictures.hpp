#pragma once
// Pictures drawn in code, by the names scene data gives Image::sprite and RawImage::texture:
// vida1..vida3 (life icon, 1 to 3 hearts), estrela (star), vitoria / derrota (result
// banners), botao_reiniciar / botao_continuar (result buttons), carregando (loading),
// capa (full-screen cover), seta_esquerda / seta_direita / seta_cima / seta_baixo (control
// hints), painel (warning panel), balao (message balloon).

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

class Font;

// Straight-alpha RGBA, 8 bits a channel, rows top to bottom.
struct PictureImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Draws the named picture; false for a name this game does not draw (a plain rectangle).
// The fonts write the pictures' captions; a missing font leaves the captions out.
bool drawPicture(const std::string& name, const Font* regular, const Font* bold, PictureImage& out);

}  // namespace desktop
