#pragma once
// The defeat caption: poses by its animation, then holds it and fades on restart.

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/ui.hpp"

namespace runner {

class deveu : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<deveu>& d);
  void start() override;
  void update() override;

  float tempo = 0;  // since the controller first showed the caption
  eng::Handle<eng::Animation> ani;
  eng::Color cor;
  eng::Handle<eng::Text> texto;
};

}  // namespace runner
