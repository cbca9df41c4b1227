#pragma once
// Cutscene director of the snake's ending: reveals the scene, shows two objects in turn and a
// burst, covers it again and loads the character's final2 scene.

#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/ui.hpp"

namespace endings {

class cobra : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<cobra>& d);

  void start() override;
  void update() override;

  float tempo = 0;                            // scene clock
  float delay = 0;                            // when obj[1] shows; obj[2] follows 7 s later
  std::vector<eng::Handle<eng::Object>> obj;  // entry 0 is not touched
  eng::Handle<eng::AudioSource> musica;
  eng::Color cor;  // of the loading picture
  eng::Handle<eng::Graphic> carregando;
  eng::Prefab som_estouro;
  bool atv_som = true;  // the burst is still to come
};

}  // namespace endings
