#pragma once
// Copies a pivot's heading; once the run stops or the chase closes in, swaps the living body
// for the dead one, for good.

#include "platform/core/behaviour.hpp"

namespace scenery {

class receber_rotacao : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<receber_rotacao>& d);
  void update() override;

  eng::Handle<eng::Object> pivo;
  eng::Handle<eng::Object> corpovivo;   // optional
  eng::Handle<eng::Object> corpomorto;  // optional
};

}  // namespace scenery
