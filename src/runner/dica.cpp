#include "runner/dica.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "state/keys.hpp"
#include "state/state.hpp"

namespace runner {

namespace {
constexpr float kFade = 2.0f;  // opacity per second of the player's time, in and out

void collect(eng::Object& o, std::vector<std::pair<eng::Handle<eng::Graphic>, float>>& out) {
  if (auto* g = o.get<eng::Graphic>()) out.emplace_back(g, g->color.a);
  for (auto& h : o.children())
    if (eng::Object* c = h.get()) collect(*c, out);
}
}  // namespace

void dica::describe(eng::ClassDef<dica>& d) { d.field("toque", &dica::toque).field("teclas", &dica::teclas); }

void dica::start() {
  cor = 0;
  faixa = 0;
  feito = eng::settings().getInt(keys::dica) == keys::kDone;
  if (feito) {
    object().setActive(false);
    return;
  }
  const bool touch = eng::touchScreen();
  if (eng::Object* t = toque.get()) t->setActive(touch);
  if (eng::Object* k = teclas.get()) k->setActive(!touch);
  graphics.clear();
  collect(object(), graphics);
  paint();
}

void dica::update() {
  // The runner's start routine has set its lane before any frame.
  if (faixa == 0) faixa = state::player::posicao;
  if (!feito && state::player::posicao != faixa) {
    feito = true;
    eng::settings().setInt(keys::dica, keys::kDone);
  }
  // Gone once done, and out of the way of a result; shown again in the next level if the run
  // ended before the first change of lane.
  const bool shown = !feito && !state::fase::atvVITORIA && !state::fase::atvDERROTA;
  const float t = eng::unscaledDeltaTime();
  cor = shown ? std::min(1.0f, cor + kFade * t) : std::max(0.0f, cor - kFade * t);
  paint();
  if (feito && cor <= 0) object().setActive(false);
}

void dica::paint() {
  for (auto& [g, a] : graphics)
    if (eng::Graphic* p = g.get()) p->color.a = a * cor;
}

}  // namespace runner
