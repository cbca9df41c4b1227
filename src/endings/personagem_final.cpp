/*
 * Moves the character forward in every frame and sets a jump, the snake's appearance and three
 * single sounds against the scene clock. The shared timeline runs last, handling the loading
 * picture, the music and the change of scene.
 */
#include "endings/personagem_final.hpp"

#include "endings/common.hpp"
#include "state/catalogue.hpp"

namespace endings {

namespace {
// At 4 per second a full picture clears in a quarter of a second, just after 1 s; the cover starts
// at 13 and is full at about 14.
constexpr Timeline kTimeline{13, 4, 13, 16, true};
constexpr float kRunSpeed = 3.0f;
constexpr float kJumpFrom = 2.0f, kJumpUntil = 2.5f;
constexpr float kRiseSpeed = 5.0f;  // 2.5 units over the half-second jump
constexpr double kJumpSound = 1.8;  // compared in double
constexpr float kDiveSound = 3.0f;
constexpr float kBurstSound = 4.0f;
}  // namespace

void personagem_final::describe(eng::ClassDef<personagem_final>& d) {
  d.field("tempo", &personagem_final::tempo)
      .field("anim", &personagem_final::anim)
      .required()
      .field("cobra", &personagem_final::cobra)
      .required()
      .field("musica", &personagem_final::musica)
      .required()
      .field("cor", &personagem_final::cor)
      .field("carregando", &personagem_final::carregando)
      .required()
      .field("som_estouro", &personagem_final::som_estouro)
      .required()
      .field("mergulhando", &personagem_final::mergulhando)
      .required()
      .field("pulo", &personagem_final::pulo)
      .required();
}

// The music keeps its scene volume: this director does not silence it first.
void personagem_final::start() { eng::setTimeScale(1); }

void personagem_final::update() {
  const float t = eng::deltaTime();
  eng::Object& self = object();

  // 1. and 2.
  paint(carregando, cor);
  tempo += t;

  // 3. Its own action: running all scene long, the jump, and one sound each.
  self.translate({0, 0, kRunSpeed * t});
  eng::Animation* a = anim.get();
  if (tempo < kJumpFrom && a) a->crossFade("correndo");
  if (kJumpFrom < tempo && tempo < kJumpUntil) {
    // Added to the forward step, and nothing here lowers the character again: the height gained
    // stays after the window.
    self.translate({0, kRiseSpeed * t, 0});
    if (a) a->crossFade("pulando");
    setActive(cobra, true);
  }
  // Each sound has its own flag, cleared once the mark is passed. A long frame therefore only
  // delays a sound, while it could step over the jump's window altogether. This one leads the jump
  // by 0.2 s.
  if (static_cast<double>(tempo) > kJumpSound && atv_som) {
    playCopy(pulo, self);
    atv_som = false;
  }
  if (tempo > kDiveSound && atv_som2) {
    playCopy(mergulhando, self);
    atv_som2 = false;
  }
  if (tempo > kBurstSound && atv_som3) {
    playCopy(som_estouro, self);
    atv_som3 = false;
  }

  // 4. to 7.
  runTimeline(kTimeline, tempo, cor, musica, catalogue::familyMember("final4", keys::character()));
}

}  // namespace endings
