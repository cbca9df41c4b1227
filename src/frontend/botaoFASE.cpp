#include "frontend/botaoFASE.hpp"

#include "frontend/common.hpp"
#include "platform/core/engine.hpp"
#include "state/keys.hpp"
#include "state/state.hpp"

namespace frontend {

namespace {
constexpr float kLeaveTime = 2.5f;  // seconds from the press to the level's scene
// "r" erases all progress only when pressed again within this many seconds of a first press,
// which only warns: a tester's key kept, a player's slip guarded.
constexpr float kEraseWindow = 3.0f;
const char* const kEraseWarning = "Apagar todo o\nprogresso?\nAperte R de novo\nem 3 segundos.";
const char* const kErased = "Progresso\napagado.";

bool done(const std::string& level) { return eng::settings().getInt(level) >= keys::kWonOneStar; }

void post(const std::string& message) {
  state::balao_aviso::texto = message;
  state::balao_aviso::num_cor = 1;
  state::balao_aviso::tempo = 0;
}
}  // namespace

void botaoFASE::describe(eng::ClassDef<botaoFASE>& d) {
  d.field("fase", &botaoFASE::fase)
      .required()
      .field("dep_a", &botaoFASE::dep_a)
      .field("dep_b", &botaoFASE::dep_b)
      .field("dep_c", &botaoFASE::dep_c)
      .field("botao", &botaoFASE::botao)
      .required()
      .field("raw", &botaoFASE::raw)
      .required()
      .field("atv", &botaoFASE::atv)
      .field("tempo", &botaoFASE::tempo)
      .field("fase_negao", &botaoFASE::fase_negao)
      .field("fase_doida", &botaoFASE::fase_doida)
      .field("fase_biba", &botaoFASE::fase_biba)
      .field("fase_malaco", &botaoFASE::fase_malaco)
      .field("bloqueio", &botaoFASE::bloqueio)
      .field("texturas", &botaoFASE::texturas)
      .atLeast(keys::kWonThreeStars + 1);
}

// The open rule: every dependency won, the list filled in order. A gap in the list (a later
// dependency without an earlier one) fits no layout, and such a level never opens.
bool botaoFASE::opens() const {
  const bool a = !dep_a.empty(), b = !dep_b.empty(), c = !dep_c.empty();
  if (!a && !b && !c) return true;
  if (a && !b && !c) return done(dep_a);
  if (a && b && !c) return done(dep_a) && done(dep_b);
  if (a && b && c) return done(dep_a) && done(dep_b) && done(dep_c);
  return false;
}

void botaoFASE::start() {
  eraseArmed = false;
  tempoApagar = 0;
  // 1.
  click = object().get<eng::AudioSource>();
  if (auto* b = botao.get()) b->addListener(this, &botaoFASE::fase1ATV);

  // 2. Opening a level marks it open; a value above 0 (open or won) is never lowered.
  if (opens()) {
    bloqueio = false;
    if (eng::settings().getInt(fase) == keys::kNeverOpened) eng::settings().setInt(fase, keys::kOpen);
  }

  // 3. The picture follows the stored value, locked or not; any other value keeps the scene's.
  const int value = eng::settings().getInt(fase);
  if (eng::RawImage* r = raw.get())
    if (value >= keys::kNeverOpened && value <= keys::kWonThreeStars && static_cast<size_t>(value) < texturas.size())
      r->texture = texturas[value];
}

void botaoFASE::update() {
  // 1.
  if (!atv)
    tempo += eng::deltaTime();
  else
    tempo -= eng::deltaTime();

  // 2. The stored character chooses the scene.
  if (atv && tempo < -kLeaveTime) {
    const std::string* scenes[] = {&fase_negao, &fase_doida, &fase_biba, &fase_malaco};
    const int p = keys::character();
    if (p >= 1 && p <= 4) eng::loadScene(*scenes[p - 1]);
  }

  // 3. Erasing: every button counts the same presses and resets its own level, so a second
  // press within the window resets all the levels shown, whatever order the buttons run in;
  // locks and pictures change at the next visit. A first press (or one after the window) only
  // warns.
  if (eraseArmed) tempoApagar += eng::deltaTime();
  if (eng::keyDown("r")) {
    if (eraseArmed && tempoApagar < kEraseWindow) {
      eng::settings().setInt(fase, keys::kNeverOpened);
      eraseArmed = false;
      post(kErased);
    } else {
      eraseArmed = true;
      tempoApagar = 0;
      post(kEraseWarning);
    }
  }
}

void botaoFASE::fase1ATV() {
  // 1. Each button guards only itself.
  if (atv) return;
  // 2.
  if (!bloqueio) {
    state::cameraSELECTfase::atv = true;
    atv = true;
    tempo = 0;
    playClick(click);
    eng::settings().setString(keys::FASEescolhida, fase);
  }
  // 3.
  if (bloqueio) postLockedMessage();
}

// Each post replaces the one before, so the message shown is the one for the number of
// dependencies; it names all of them, won or not. The line breaks and spaces are the game's.
void botaoFASE::postLockedMessage() const {
  const std::string& A = dep_a;
  const std::string& B = dep_b;
  const std::string& C = dep_c;
  if (!A.empty()) post("Tá nessa é?\ndesbloqueia\na fase \n" + A + "\naí");
  if (!B.empty()) post("Tá nessa é?\ndesbloqueia\na fase \n" + A + "\n e " + B + " aí mano!");
  if (!C.empty()) post("desbloqueia\na fase \n" + A + ", \n" + B + " e " + C + " aí mano,\n te vira");
}

}  // namespace frontend
