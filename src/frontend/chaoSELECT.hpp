#pragma once
// The keyboard turntable: "a" and "d" step among the four character facings, and the table
// swings to the one aimed at as the character select's does.

#include "platform/core/behaviour.hpp"

namespace frontend {

class chaoSELECT : public eng::Behaviour {
 public:
  void start() override;
  void update() override;

  int posicao = 0;  // the facing aimed at, 1..4
};

}  // namespace frontend
