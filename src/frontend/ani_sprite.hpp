#pragma once
// The loading animation: cycles an image through six pictures, one step a frame at most.

#include "platform/core/behaviour.hpp"
#include "platform/core/ui.hpp"

namespace frontend {

class ani_sprite : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<ani_sprite>& d);

  void start() override;
  void update() override;

  eng::Handle<eng::Image> loading;
  eng::Texture a, b, c, d, e, f;  // in display order
  int n = 0;                      // the picture shown, 1..6
  float tempo = 0;                // since the last change of picture
};

}  // namespace frontend
