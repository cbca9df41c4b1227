#pragma once
// A striking snake, made by the snake body: two seconds after it is made it strikes its own
// lane, catching a runner there, then slides on down the track.

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"

namespace chase {

class cobra_atacando : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<cobra_atacando>& d);

  void start() override;
  void update() override;

  float tempo = 0;  // since the snake was made
  eng::Handle<eng::Animation> anim;
  eng::Handle<eng::Object> corpo;  // the runner, found by its tag before the first frame
  eng::Handle<eng::Object> morto;  // the caught runner, shown by a catch
  int dir = 0;                     // the lane struck, numbered as player.posicao
};

}  // namespace chase
