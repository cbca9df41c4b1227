#pragma once
// One star of the result screen: lets its animation pose it briefly, then holds the pose and
// fades out when the level is left.

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/ui.hpp"

namespace runner {

class estrela : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<estrela>& d);
  void start() override;
  void update() override;

  float tempo = 0;  // since the controller first showed the star
  eng::Handle<eng::Animation> ani;
  eng::Color cor;
  eng::Handle<eng::RawImage> imagem;
};

}  // namespace runner
