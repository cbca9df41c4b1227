#pragma once
// Pictures drawn in code, by the names scene data gives Image::sprite and RawImage::texture:
// vida1..vida3 (life icon, 1 to 3 hearts), estrela (star), vitoria / derrota (result
// banners), botao_reiniciar / botao_continuar (result buttons), carregando (loading),
// capa (full-screen cover), seta_esquerda / seta_direita / seta_cima / seta_baixo (control
// hints), painel (warning panel), balao (message balloon).

#include <cstdint>
#include <memory>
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

// Every name drawPicture knows, the ones a level shows first at the front.
const std::vector<std::string>& pictureNames();

// Draws every known picture on a thread of its own, so that neither the start nor the first
// showing of a banner waits for it. take() waits for a picture still being drawn.
class PictureWorker {
 public:
  PictureWorker(const Font* regular, const Font* bold);
  ~PictureWorker();
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;
  // The picture, drawn here if the worker does not draw it; false for an unknown name.
  bool take(const std::string& name, PictureImage& out);
  // Waits until every picture is drawn (benches measure the game, not the start-up).
  void finish();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace desktop
