#pragma once
// The first-run hint: in the first level played, until the runner first changes lane, how to
// move: "Deslize para desviar" with the gesture drawn, or on a keyboard its keys. Once the
// runner has changed lane it fades and is stored as done, so it shows once. It takes no
// input and stands beside the street, not over it.

#include <utility>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/ui.hpp"

namespace runner {

class dica : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<dica>& d);
  void start() override;
  void update() override;

  eng::Handle<eng::Object> toque;   // shown where the game is played by touch
  eng::Handle<eng::Object> teclas;  // shown where it is played on a keyboard

 private:
  void paint();
  // Every graphic of the hint with its alpha in the scene, which the fade scales.
  std::vector<std::pair<eng::Handle<eng::Graphic>, float>> graphics;
  float cor = 0;  // the hint's opacity, 0..1
  int faixa = 0;  // the lane the run started in; 0 until the first frame
  bool feito = false;
};

}  // namespace runner
