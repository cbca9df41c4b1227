#pragma once
// Keeps its object at the height it started at.

#include "platform/core/behaviour.hpp"

namespace scenery {

class fixaposicao_y : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<fixaposicao_y>& d);
  void start() override;
  void update() override;

  float pos = 0;  // world y captured before the first frame
};

}  // namespace scenery
