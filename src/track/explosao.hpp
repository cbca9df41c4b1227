#pragma once
// A short flash: after 0.1 seconds it stops being drawn and takes a second object with it.

#include "platform/core/behaviour.hpp"

namespace track {

class explosao : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<explosao>& d);
  void update() override;

  eng::Handle<eng::Object> seg;  // destroyed with the flash

 private:
  float tempo = 0;
};

}  // namespace track
