#pragma once
// The opening logo: one or two pictures fade in, hold and fade out; 8 seconds after the screen
// began it opens the one-off notice the first time and the main menu afterwards.

#include "platform/core/behaviour.hpp"
#include "platform/core/ui.hpp"

namespace frontend {

class slogan : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<slogan>& d);

  void start() override;
  void update() override;

  float tempo = 0;    // time held since the pictures first became opaque
  float tempo2 = 0;   // time since the screen began
  float duracao = 0;  // how long the pictures are held
  eng::Color cor;
  eng::Handle<eng::Graphic> imagem;  // the graphic on this object, taken before the first frame
  eng::Handle<eng::Graphic> imagem2;
  float smoth = 0;  // fade rate, alpha per second
};

}  // namespace frontend
