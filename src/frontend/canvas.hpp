#pragma once
// Holds the interface's screen-scaling component for the scene data; it does nothing at run time.

#include "platform/core/behaviour.hpp"
#include "platform/core/ui.hpp"

namespace frontend {

class canvas : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<canvas>& d);

  eng::Handle<eng::UIRect> lol;
};

}  // namespace frontend
