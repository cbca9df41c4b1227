#pragma once
// The level select's speech balloon: shows the posted message fully opaque for 1.5 s, then
// fades it out over 1 s. Messages arrive through the shared state::balao_aviso fields.

#include "platform/core/behaviour.hpp"
#include "platform/core/ui.hpp"

namespace frontend {

class balao_aviso : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<balao_aviso>& d);

  void update() override;

  eng::Color cor;   // the balloon picture; alpha from state::balao_aviso::num_cor
  eng::Color cor2;  // the message text; alpha likewise
  eng::Handle<eng::RawImage> balao;
  eng::Handle<eng::Text> aviso;
};

}  // namespace frontend
