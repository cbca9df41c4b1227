#pragma once
// A collectible item: it shows the chosen character's model, spins, is collected within reach,
// and costs the level one star (once per level) if the runner lets it pass.

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/behaviour.hpp"

namespace track {

class manga : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<manga>& d);
  void start() override;
  void update() override;

  float rotacao = 0;             // spin, degrees per second about its own up axis
  float distancia = 0;           // to the runner, as measured in the latest frame
  std::vector<eng::Prefab> obj;  // pickup effect of character 1..4; entry 0 unused
  bool atv = true;               // the runner has not come within 5 units yet
  eng::Handle<eng::Object> objManga;
  eng::Handle<eng::Object> objCelular;
  eng::Handle<eng::Object> objLatinha;
  eng::Handle<eng::Object> objPilula;
  glm::quat lol{0, 0, 0, 0};  // the effect's rotation: all zero, read as no rotation
};

}  // namespace track
