#include "track/manga.hpp"

#include <glm/geometric.hpp>

#include "platform/core/engine.hpp"
#include "state/keys.hpp"
#include "state/state.hpp"

namespace track {

namespace sp = state::player;

namespace {
constexpr float kNear = 5.0f;     // the runner has seen it
constexpr float kPassed = 15.0f;  // a seen item this far away was let pass

void show(const eng::Handle<eng::Object>& model, bool on) {
  if (model) model->setActive(on);
}
}  // namespace

void manga::describe(eng::ClassDef<manga>& d) {
  d.field("rotacao", &manga::rotacao)
      .field("obj", &manga::obj)
      .atLeast(5)
      .field("objManga", &manga::objManga)
      .field("objCelular", &manga::objCelular)
      .field("objLatinha", &manga::objLatinha)
      .field("objPilula", &manga::objPilula);
}

void manga::start() {
  lol = glm::quat(0, 0, 0, 0);
  atv = true;
}

void manga::update() {
  // The character is read afresh: a test or a menu may change it while the item lives.
  int c = keys::character();
  if (c >= 1 && c <= 4) {
    show(objManga, c == 1);
    show(objPilula, c == 2);
    show(objLatinha, c == 3);
    show(objCelular, c == 4);
  }
  object().rotate({0, rotacao * eng::deltaTime(), 0});
  distancia = glm::distance(object().position(), sp::posicao_player);
  // Collected; the removal waits for the end of the frame, so the tests below still run.
  if (distancia < state::manga::kReach) {
    sp::mangas += 1;
    if (c >= 1 && c <= 4 && static_cast<size_t>(c) < obj.size()) eng::instantiate(obj[c], object().position(), lol);
    eng::destroy(&object());
  }
  if (distancia < kNear) atv = false;
  // Seen, not collected and now left behind: the level's one star for missed items.
  if (distancia > kPassed && !atv && sp::itens && !state::fase::atvVITORIA) {
    sp::pontuacao -= 1;
    sp::itens = false;
  }
}

}  // namespace track
