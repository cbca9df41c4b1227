#pragma once
// What the victory and defeat screens tell: the items collected against the target, the time
// the run took, and the level's best time for the character, which a faster win replaces
// (stored per level and character). It fades in with the first star and out as the level is
// left, and changes nothing of the level's own result.

#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/ui.hpp"

namespace runner {

class resultado : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<resultado>& d);
  void start() override;
  void update() override;

  std::string FASE;                  // the level's key, as the level controller's
  int objetivo = 0;                  // the item target, as the level controller's
  eng::Handle<eng::Text> texto;      // the lines
  eng::Handle<eng::Graphic> painel;  // behind them; optional

  // "1:05,3": minutes, seconds and tenths, as the result shows a time.
  static std::string time(float seconds);

 private:
  void compose(bool won);
  void paint();
  float tempo = 0;           // the run's own seconds, from the start gate to the result
  float tempoResultado = 0;  // seconds of the result
  bool composto = false;
  float cor = 0;
  float alphaTexto = 1, alphaPainel = 1;  // the scene's, which the fade scales
};

}  // namespace runner
