#pragma once
// One level's button on the level select: unlocks its level once every level it depends on
// has been won, pictures the level's progress, and on a press either loads the level for the
// stored character 2.5 s later or, while locked, posts a message naming what must be won first.
// The keyboard's "r", pressed twice within 3 s, erases the progress of every level shown; the
// first press warns in the balloon.

#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/ui.hpp"

namespace frontend {

class botaoFASE : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<botaoFASE>& d);

  void start() override;
  void update() override;
  void fase1ATV();

  std::string fase;                 // the level's key in the stored settings
  std::string dep_a, dep_b, dep_c;  // levels to win first, filled in order; empty for none
  eng::Handle<eng::Button> botao;
  eng::Handle<eng::RawImage> raw;
  eng::Handle<eng::AudioSource> click;
  bool atv = false;                                            // chosen and loading
  float tempo = 0;                                             // counts up, and down from 0 once chosen
  std::string fase_negao, fase_doida, fase_biba, fase_malaco;  // the level's scene per character
  bool bloqueio = false;                                       // locked; the code only ever clears it
  std::vector<eng::Texture> texturas;                          // by progress value 0..4

 private:
  bool opens() const;
  void postLockedMessage() const;

  bool eraseArmed = false;  // "r" was pressed once: a second press within the window erases
  float tempoApagar = 0;    // seconds since that first press
};

}  // namespace frontend
