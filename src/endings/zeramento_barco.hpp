#pragma once
// Cutscene director of the boat: the scene's own content plays while the picture is revealed,
// held and covered again, then "final7" loads.

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/ui.hpp"

namespace endings {

class zeramento_barco : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<zeramento_barco>& d);

  void start() override;
  void update() override;

  float tempo = 0;  // scene clock
  eng::Handle<eng::AudioSource> musica;
  eng::Color cor;  // of the loading picture
  eng::Handle<eng::Graphic> carregando;
};

}  // namespace endings
