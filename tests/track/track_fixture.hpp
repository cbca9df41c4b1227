#pragma once
// A bare street for the track's rules: the track's classes registered, the runner's shared
// fields at their level-start values, the start gate open and the runner far away.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/engine.hpp"
#include "state/state.hpp"
#include "track/register.hpp"

namespace track_test {

// A power of two, so that clocks add up exactly and windows fall where expected.
inline constexpr float kDt = 1.0f / 64;

inline void registerTrack() {
  eng::registerEngineComponents();
  track::registerBehaviours(eng::Registry::instance());
}

class TrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTrack();
    state::resetAll();
    namespace sp = state::player;
    sp::vida = 3;
    sp::pontuacao = 3;
    sp::obstaculo = true;
    sp::itens = true;
    // Plain running: both timers past their windows.
    sp::tempo_animacao = 2;
    sp::tempo_animacao_derrapando = 1;
    sp::posicao_player = {0, 0, -100};
    state::fase::tempo = 2;
  }

  // Runs whole frames of kDt for about this many seconds.
  void run(float seconds, float dt = kDt) {
    int n = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < n; ++i) e.frame(dt);
  }

  // Live objects with that name (copies keep their template's name).
  int count(const std::string& name) {
    int n = 0;
    for (auto& o : e.scene().objects())
      if (o->name == name && !o->pendingDestroy()) ++n;
    return n;
  }

  eng::Object* make(const std::string& name, glm::vec3 at = {0, 0, 0}) {
    eng::Object* o = e.scene().create(name);
    o->setPosition(at);
    return o;
  }

  eng::Engine e;
};

}  // namespace track_test
