#include "track/instanciarPLANO.hpp"

#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace track {

namespace {
constexpr int kSpacing = state::instanciarPLANO::kSegmentLength;  // units between segments along z
constexpr float kInterval = state::instanciarPLANO::kSegmentInterval;
}  // namespace

void instanciarPLANO::describe(eng::ClassDef<instanciarPLANO>& d) {
  d.field("tempo", &instanciarPLANO::tempo).field("obstaculo", &instanciarPLANO::obstaculo).atLeast(kClosing + 1);
}

void instanciarPLANO::start() {
  state::instanciarPLANO::atv_final = false;
  posicao = 0;
  limite = 0;
  ale = eng::randomRange(eng::Draw::Street, 0, kOrdinary);
  atv = true;
}

void instanciarPLANO::update() {
  if (!state::fase::started()) return;
  tempo += eng::deltaTime();
  // A stopped run lays nothing; the clock keeps its value meanwhile.
  if (!(tempo > limite) || state::player::parede) return;
  // Only the spawner's rotation counts: segments always lie on the world z axis.
  glm::vec3 at(0, 0, static_cast<float>(posicao + kSpacing));
  if (state::instanciarPLANO::atv_final) {
    if (atv && obstaculo.size() > static_cast<size_t>(kClosing))
      eng::instantiate(obstaculo[kClosing], at, object().rotation());
    atv = false;
  } else if (ale >= 0 && static_cast<size_t>(ale) < obstaculo.size()) {
    eng::instantiate(obstaculo[ale], at, object().rotation());
  }
  ale = eng::randomRange(eng::Draw::Street, 0, kOrdinary);
  posicao += kSpacing;
  tempo = 0;
  limite = kInterval;
}

}  // namespace track
