#pragma once
// The way past a screen that runs on its own clock (the logo screens, the endings, the
// showcase) once the player has seen it through: a second in, "PULAR" shows, and a tap
// anywhere or the space key loads the scene the screen leads to. The first viewing is the
// screen as it is, with no way past; it is stored as seen when the screen itself asks for
// the next scene.

#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/ui.hpp"

namespace frontend {

class pular : public eng::Behaviour, public eng::LateUpdater {
 public:
  static void describe(eng::ClassDef<pular>& d);

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onPointerDown(const eng::PointerEvent& e) override;

  std::string destino;              // the scene the screen leads to
  std::string requer;               // a stored setting that must read 2 for the skip; empty: none
  eng::Handle<eng::Text> texto;     // "PULAR"
  eng::Handle<eng::Graphic> fundo;  // behind it; optional

 private:
  bool offered() const { return pode && tempo > kShowAfter; }
  void skip();
  static constexpr float kShowAfter = 1.0f;  // seconds of the player's time
  bool pode = false;                         // seen through before
  bool pulou = false;
  float tempo = 0;
};

}  // namespace frontend
