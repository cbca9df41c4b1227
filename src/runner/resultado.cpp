#include "runner/resultado.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.hpp"
#include "runner/counter.hpp"
#include "state/keys.hpp"
#include "state/state.hpp"

namespace runner {

namespace {
// Shown with the first star (0.4 s of the result's frame delta), at the banners' pace; gone
// as fast as they go when the level is left.
constexpr float kShowFrom = 0.4f;
constexpr float kFadeIn = 5.0f;
constexpr float kFadeOut = 50.0f;
}  // namespace

void resultado::describe(eng::ClassDef<resultado>& d) {
  d.field("FASE", &resultado::FASE)
      .required()
      .field("objetivo", &resultado::objetivo)
      .field("texto", &resultado::texto)
      .required()
      .field("painel", &resultado::painel);
}

std::string resultado::time(float seconds) {
  const long tenths = std::lround(std::max(0.0f, seconds) * 10);
  char out[32];
  std::snprintf(out, sizeof out, "%ld:%02ld,%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
  return out;
}

void resultado::start() {
  tempo = tempoResultado = cor = 0;
  composto = false;
  if (eng::Text* x = texto.get()) alphaTexto = x->color.a;
  if (eng::Graphic* g = painel.get()) alphaPainel = g->color.a;
  paint();
}

void resultado::update() {
  const float t = eng::deltaTime();
  const bool won = state::fase::atvVITORIA, lost = state::fase::atvDERROTA;
  if (!won && !lost) {
    // The run's clock: from the start gate, in the level's own time.
    if (state::fase::started()) tempo += t;
  } else {
    if (!composto) compose(won);
    tempoResultado += t;
    if (tempoResultado > kShowFrom && cor < 1) cor = std::min(1.0f, cor + kFadeIn * t);
  }
  if (state::fase::atv || state::fase::atv2) cor = std::max(0.0f, cor - kFadeOut * t);
  paint();
}

// Written once, when the result comes: the count, the time, and the best time, which a win
// faster than it (or the first win) replaces.
void resultado::compose(bool won) {
  composto = true;
  const int personagem = keys::character();
  const char* prefix = itemPrefix(personagem);
  const std::string key = keys::recorde(FASE, personagem);
  const int best = eng::settings().getInt(key);
  const int ms = static_cast<int>(std::lround(tempo * 1000));
  const bool record = won && prefix && (best <= 0 || ms < best);
  if (record) eng::settings().setInt(key, ms);
  std::string lines = std::string(prefix ? prefix : "") + std::to_string(state::player::mangas) + " / " +
                      std::to_string(objetivo) + "   TEMPO: " + time(tempo) + "\n";
  if (record)
    lines += best > 0 ? "NOVO RECORDE! ANTES: " + time(best / 1000.0f) : "NOVO RECORDE!";
  else if (best > 0)
    lines += "RECORDE: " + time(best / 1000.0f);
  else
    lines += "RECORDE: nenhum ainda";
  if (eng::Text* x = texto.get()) x->text = lines;
}

void resultado::paint() {
  if (eng::Text* x = texto.get()) x->color.a = alphaTexto * cor;
  if (eng::Graphic* g = painel.get()) g->color.a = alphaPainel * cor;
}

}  // namespace runner
