#pragma once
// Copies a pivot's position while the run goes on; stays where it is once the run stops.

#include "platform/core/behaviour.hpp"

namespace scenery {

class receber_localizacao : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<receber_localizacao>& d);
  void start() override;
  void update() override;

  eng::Handle<eng::Object> pivo;
};

}  // namespace scenery
