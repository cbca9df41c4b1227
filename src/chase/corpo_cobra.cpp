#include "chase/corpo_cobra.hpp"

#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace chase {

namespace {
using state::corpo_cobra::kCloseInFor;
using state::corpo_cobra::kCycleAfter;
using state::corpo_cobra::kRearmFrom;
using state::corpo_cobra::kRestBehind;
using state::corpo_cobra::kSpeed;
using state::corpo_cobra::kStrikeAfter;
using state::corpo_cobra::kStrikeAhead;
using state::corpo_cobra::kWarnFrom;
constexpr double kFreezeBody = 1.4;  // seconds into the swallow (compared in double)
constexpr double kFreezeSecond = 0.6;
// The variants drawn, 1..3: the upper bound of the draw is excluded.
constexpr int kFirstVariant = 1;
constexpr int kPastLastVariant = 4;

// The all-zero quaternion: copies are made without rotation.
const glm::quat kUnrotated(0, 0, 0, 0);

bool inside(float t, float from, float to) { return from < t && t < to; }
}  // namespace

void corpo_cobra::describe(eng::ClassDef<corpo_cobra>& d) {
  d.field("anim2", &corpo_cobra::anim2)
      .required()
      .field("tempo2", &corpo_cobra::tempo2)
      .field("pos_2", &corpo_cobra::pos_2)
      .required()
      .field("cobra1", &corpo_cobra::cobra1)
      .required()
      .field("cobra2", &corpo_cobra::cobra2)
      .required()
      .field("cobra3", &corpo_cobra::cobra3)
      .required()
      .field("ind_cobra1", &corpo_cobra::ind_cobra1)
      .required()
      .field("ind_cobra2", &corpo_cobra::ind_cobra2)
      .required()
      .field("ind_cobra3", &corpo_cobra::ind_cobra3)
      .required()
      .field("intervalo", &corpo_cobra::intervalo)
      .field("fase_final2", &corpo_cobra::fase_final2);
}

void corpo_cobra::start() {
  eng::setTimeScale(1);
  anim = object().get<eng::Animation>();
  sorteio = eng::randomRange(eng::Draw::Snake, kFirstVariant, kPastLastVariant);
}

// Crosswise: the warning of variant 3 is ind_cobra1, its striking snake cobra3.
const eng::Prefab& corpo_cobra::warning() const {
  if (sorteio == 3) return ind_cobra1;
  if (sorteio == 2) return ind_cobra2;
  return ind_cobra3;
}

const eng::Prefab& corpo_cobra::striker() const {
  if (sorteio == 3) return cobra3;
  if (sorteio == 2) return cobra2;
  return cobra1;
}

void corpo_cobra::stepToward(float z) {
  eng::Object& self = object();
  const float step = kSpeed * eng::deltaTime();
  if (self.position().z < z) self.translate({0, 0, step});
  // Read again: a step that went past the target is taken back in the same frame.
  if (self.position().z > z) self.translate({0, 0, -step});
}

void corpo_cobra::update() {
  const float t = eng::deltaTime();
  eng::Object& self = object();
  const float I = intervalo;

  // The finale holds the cycle where it stands.
  if (!state::instanciarPLANO::atv_final) tempo2 += t;

  // Swallow once the run has stopped, unless a chase level was already won.
  if (state::player::parede && !state::fase::atvVITORIA_FINAL) {
    if (auto* a = anim.get()) a->crossFade("cobra_engolindo");
    tempo += t;
    // A disabled animation keeps the pose it reached.
    if (static_cast<double>(tempo) > kFreezeBody)
      if (auto* a = anim.get()) a->enabled = false;
    if (static_cast<double>(tempo) > kFreezeSecond)
      if (auto* a = anim2.get()) a->enabled = false;
  }

  // A body without the attack cycle only swallows.
  if (!fase_final2) return;

  // The resting depth, behind the runner.
  if (eng::Object* p = pos_2.get()) pos_inicial = p->position().z + kRestBehind;

  // A stopped run halts the body where it is.
  if (state::player::parede) return;

  // Close in; the finale keeps this rule on whatever the clock says.
  if (inside(tempo2, I, I + kCloseInFor) || state::instanciarPLANO::atv_final)
    if (eng::Object* p = pos_2.get()) stepToward(p->position().z);

  // The lane warning, once; a frame that steps over its window makes none.
  if (atv_inst && inside(tempo2, I + kWarnFrom, I + kWarnFrom + 1)) {
    if (warning()) eng::instantiate(warning(), {0, 0, self.position().z}, kUnrotated);
    atv_inst = false;
  }

  // Re-armed for the next warning and strike.
  if (inside(tempo2, I + kRearmFrom, I + kRearmFrom + 1)) atv_inst = true;

  // The strike: in the first frame past its mark, armed by the re-arm or by a skipped warning.
  if (atv_inst && tempo2 > I + kStrikeAfter) {
    if (striker()) eng::instantiate(striker(), {0, 0, self.position().z + kStrikeAhead}, kUnrotated);
    atv_inst = false;
  }

  // Fall back to the resting depth.
  if (tempo2 > I + kCloseInFor) stepToward(pos_inicial);

  // A new cycle with a new variant.
  if (tempo2 > I + kCycleAfter) {
    sorteio = eng::randomRange(eng::Draw::Snake, kFirstVariant, kPastLastVariant);
    atv_inst = true;
    tempo2 = 0;
  }
}

}  // namespace chase
