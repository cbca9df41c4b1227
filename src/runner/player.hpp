#pragma once
// The running character: publishes its position, reads keys and swipes, changes lane, jumps,
// slides, picks its clip every frame, rises and falls with the physics steps, reacts to walls, holes and the snake wall by contact,
// and turns a stopped run into a lost level.

#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "runner/FixedTouchField.hpp"

namespace runner {

class player : public eng::Behaviour, public eng::FixedUpdater {
 public:
  static void describe(eng::ClassDef<player>& d);

  // Sound slots of objSOM.
  enum Sound {
    kSomDanoALTO = 0,
    kSomDanoBAIXO = 1,
    kSomParede = 2,
    kSomPulo = 3,
    kSomDerrapando = 4,
    kSomDerrota = 5,
    kSomVitoria = 6,
    kSoundSlots = 7
  };

  void start() override;
  void update() override;
  // The vertical move: the rises, their ends and the extra fall, with each physics step.
  void fixedUpdate(float step) override;
  void onContactBegin(const eng::Contact& c) override;
  void onContactStay(const eng::Contact& c) override;
  void onContactEnd(const eng::Contact& c) override;

  bool pulo = false;
  float tempoLimite = 0.5f;
  float tempoLimite2 = 1.0f;
  int velocidadeLimite = 12;
  int velocidadeLimite2 = 20;
  float velocidade = 0;  // scene value 0; keeps its last (negative) value after a rise
  float tempo = 0;       // scene value 0
  float tempo2 = 0;      // scene value 0
  float tempo_animacao_direita = 1;
  float tempo_animacao_esquerda = 1;
  float tempo_parede = 0;  // scene value 0
  eng::Handle<FixedTouchField> seta;
  bool tipo_FASE_3corredores = false;
  bool ar = false;  // airborne, kept by the contact routines
  bool atv_biba = false;
  float tempo_ani1 = 0;
  float tempo_ani2 = 0;
  std::vector<eng::Prefab> objSOM;
  bool giro = false;
  bool fase_final = false;
  std::vector<eng::Handle<eng::Object>> pontos;  // entry n is the point of lane n; 0 unused
  eng::Handle<eng::Animation> anim;
  bool atv_vitoria_som = true;

 private:
  void som(int slot);
  // Plays slot n if the reaction sound is armed, and disarms it.
  void somDano(int slot);
  void chooseClip();
  const char* runningClip() const;
  // Lets the player feel a hit (eng::impact): a life lost or the run stopped since last frame.
  void feelHits();
  int feltVida_ = 3;
  bool feltParede_ = false;
};

}  // namespace runner
