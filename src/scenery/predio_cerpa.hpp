#pragma once
// A building sign whose two panels blink and whose beer glass empties and fills again on an
// 18-second loop.

#include "platform/core/behaviour.hpp"

namespace scenery {

class predio_cerpa : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<predio_cerpa>& d);
  void update() override;

  eng::Handle<eng::Object> cerpa1;
  eng::Handle<eng::Object> cerpa2;
  eng::Handle<eng::Object> copo_cheio;  // the beer, whose height is animated
  eng::Handle<eng::Object> copo_vazio;
  float tempo = 0;           // seconds into the cycle
  float escala_normal = 0;   // the full glass's y scale
  float posicao_normal = 0;  // the full glass's world y
  float posicao_baixa1 = 0;  // world x, y and z at which the glass starts filling
  float posicao_baixa2 = 0;
  float posicao_baixa3 = 0;
};

}  // namespace scenery
