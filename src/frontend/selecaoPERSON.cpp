/*
 * Lets the player switch between two characters and glides this object to the matching camera
 * stop. The button handlers only change personagem and store it; update reads it each frame and
 * does the moving. A press in mid-glide therefore just changes the target, and the motion carries
 * on from the current position and velocity.
 */
#include "frontend/selecaoPERSON.hpp"

#include "platform/core/engine.hpp"
#include "state/keys.hpp"

namespace frontend {

void selecaoPERSON::describe(eng::ClassDef<selecaoPERSON>& d) {
  d.field("esquerda", &selecaoPERSON::esquerda)
      .required()
      .field("direita", &selecaoPERSON::direita)
      .required()
      .field("camera1", &selecaoPERSON::camera1)
      .required()
      .field("camera2", &selecaoPERSON::camera2)
      .required()
      .field("tempo", &selecaoPERSON::tempo);
}

// Opens on the second character without storing it: only a press stores a choice.
void selecaoPERSON::start() {
  if (auto* b = esquerda.get()) b->addListener(this, &selecaoPERSON::esquerdaATV);
  if (auto* b = direita.get()) b->addListener(this, &selecaoPERSON::direitaATV);
  personagem = 2;
}

void selecaoPERSON::update() {
  // Any value but 1 or 2 gives no stop, and the object stays where it is.
  const eng::Handle<eng::Object>* stop = personagem == 1 ? &camera1 : personagem == 2 ? &camera2 : nullptr;
  if (!stop) return;
  if (eng::Object* target = stop->get()) {
    eng::Object& self = object();
    self.setPosition(eng::smoothDamp(self.position(), target->position(), velocity, tempo, eng::deltaTime()));
  }
}

void selecaoPERSON::esquerdaATV() {
  // From 2 a press stores 1; at 1 it returns before the write.
  if (personagem <= 1) return;
  personagem -= 1;
  eng::settings().setInt(keys::personagem, personagem);
}

void selecaoPERSON::direitaATV() {
  if (personagem > 1) return;
  personagem += 1;
  eng::settings().setInt(keys::personagem, personagem);
}

}  // namespace frontend
