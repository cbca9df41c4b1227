#pragma once
// A siren light: five short flashes in about half a second, then dark until its 1.2-second
// cycle restarts.

#include "platform/core/behaviour.hpp"

namespace scenery {

class cirene : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<cirene>& d);
  void update() override;

  eng::Handle<eng::Object> lol;  // the light object switched on and off
  float tempo = 0;               // seconds into the cycle
};

}  // namespace scenery
