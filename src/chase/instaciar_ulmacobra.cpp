#include "chase/instaciar_ulmacobra.hpp"

#include "platform/core/engine.hpp"
#include "state/catalogue.hpp"
#include "state/keys.hpp"
#include "state/names.hpp"
#include "state/state.hpp"

namespace chase {

namespace {
constexpr float kDolphinSpeed = 3.0f;
constexpr float kSnakeSpeed = 5.0f;
constexpr float kDolphinChanges = 0.5f;  // within this of its man form
constexpr float kSnakeTurns = 7.0f;      // the giant snake backs away once this near
constexpr float kWorldStops = 40.0f;     // and freezes the runner once this near
constexpr float kWarning = 20.0f;
constexpr float kFinished = 25.0f;
constexpr float kLeave = 28.0f;
}  // namespace

void instaciar_ulmacobra::describe(eng::ClassDef<instaciar_ulmacobra>& d) {
  d.field("tempo", &instaciar_ulmacobra::tempo)
      .field("limite", &instaciar_ulmacobra::limite)
      .field("cobra", &instaciar_ulmacobra::cobra)
      .required()
      .field("boto_homem", &instaciar_ulmacobra::boto_homem)
      .required()
      .field("boto_peixe", &instaciar_ulmacobra::boto_peixe)
      .required();
}

void instaciar_ulmacobra::start() {
  personagem = eng::findWithTag(names::kRunnerTag);
  atv_volta = false;
}

void instaciar_ulmacobra::update() {
  const float t = eng::deltaTime();
  eng::Object* snake = cobra.get();
  eng::Object* fish = boto_peixe.get();
  eng::Object* man = boto_homem.get();

  // 1.
  tempo += t;

  // 2. and 3. Both distances before this frame's moves. A runner caught by a striking snake
  // is gone: the last distance measured stands, and the finale runs on by its clock.
  if (eng::Object* runner = personagem.get(); runner && snake)
    distancia = glm::distance(snake->position(), runner->position());
  if (fish && man) distancia2 = glm::distance(fish->position(), man->position());

  // 4. The dolphin swims to its man form from the first frame, hidden or not.
  if (fish && man) {
    fish->lookAt(man->position());
    fish->translate({0, 0, kDolphinSpeed * t});
  }

  // 5. The giant snake.
  if (tempo > limite) {
    if (snake) snake->setActive(true);
    if (distancia2 < kDolphinChanges) {
      if (fish) fish->setActive(false);
      if (man) man->setActive(true);
    }
    if (distancia > kSnakeTurns && !atv_volta) {
      if (snake) snake->translate({0, 0, kSnakeSpeed * t});
    } else {
      atv_volta = true;
      if (snake) snake->translate({0, 0, -kSnakeSpeed * t});
    }
    if (distancia <= kWorldStops) state::instaciar_ulmacobra::pausa = true;
  }

  // 6. to 8. By the clock alone, whether the snake came out or not.
  if (tempo > kWarning) state::fase::atv_aviso_boto = true;
  if (tempo > kFinished) state::instaciar_ulmacobra::zerou = true;
  if (tempo > kLeave) {
    const std::string ending = catalogue::familyMember("final5", keys::character());
    if (!ending.empty()) eng::loadScene(ending);
  }
}

}  // namespace chase
