#pragma once
// A caption that fades in, holds and fades out by itself.

#include "platform/core/behaviour.hpp"
#include "platform/core/ui.hpp"

namespace endings {

class texto_final : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<texto_final>& d);

  void update() override;

  eng::Handle<eng::Text> texto;
  eng::Color cor;
  float tempo = 0;  // since the caption began to run
};

}  // namespace endings
