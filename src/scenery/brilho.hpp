#pragma once
// A billboard glow that always faces the camera named "Main Camera".

#include "platform/core/behaviour.hpp"

namespace scenery {

class brilho : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<brilho>& d);
  void start() override;
  void update() override;

  eng::Handle<eng::Object> foco;  // found by name before the first frame
};

}  // namespace scenery
