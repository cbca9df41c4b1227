#pragma once
// The one-off notice: one picture fades in, holds and fades out; 8 seconds after the screen
// began it opens the main menu with its long opening.

#include "platform/core/behaviour.hpp"
#include "platform/core/ui.hpp"

namespace frontend {

class aviso : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<aviso>& d);

  void start() override;
  void update() override;

  float tempo = 0;    // time held since the picture first became opaque
  float tempo2 = 0;   // time since the screen began
  float duracao = 0;  // how long the picture is held
  eng::Color cor;
  eng::Handle<eng::Graphic> imagem;  // the graphic on this object, taken before the first frame
  float smoth = 0;                   // fade rate, alpha per second
};

}  // namespace frontend
