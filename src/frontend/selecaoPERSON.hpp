#pragma once
// A choice between two characters: two buttons move this object smoothly between two camera
// stops and store the choice at once.

#include <glm/glm.hpp>

#include "platform/core/behaviour.hpp"
#include "platform/core/ui.hpp"

namespace frontend {

class selecaoPERSON : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<selecaoPERSON>& d);

  void start() override;
  void update() override;
  void esquerdaATV();
  void direitaATV();

  int personagem = 0;  // the choice, 1 or 2
  eng::Handle<eng::Button> esquerda;
  eng::Handle<eng::Button> direita;
  eng::Handle<eng::Object> camera1;
  eng::Handle<eng::Object> camera2;
  float tempo = 0;           // smoothing time of the move
  glm::vec3 velocity{0.0f};  // carried between frames by the smoothing
};

}  // namespace frontend
