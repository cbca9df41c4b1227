#pragma once
// Cutscene director of the anchor: the character walks to the anchor and climbs its rope,
// then "final6" loads.

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/ui.hpp"

namespace endings {

class subindo_ancora : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<subindo_ancora>& d);

  void start() override;
  void update() override;

  float tempo = 0;                         // scene clock
  eng::Handle<eng::Object> corpo;          // walking
  eng::Handle<eng::Object> corpo_subindo;  // climbing
  eng::Handle<eng::Object> ancora;
  eng::Handle<eng::Object> corda;
  float distancia = 0;  // walker to anchor, before this frame's step
  float vel = 0;        // walking and rope speed
  bool atv = false;     // the climb has begun
  eng::Handle<eng::AudioSource> musica;
  eng::Color cor;  // of the loading picture
  eng::Handle<eng::Graphic> carregando;
};

}  // namespace endings
