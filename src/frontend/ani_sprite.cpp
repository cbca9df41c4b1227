#include "frontend/ani_sprite.hpp"

#include "platform/core/engine.hpp"

namespace frontend {

namespace {
constexpr float kStep = 0.05f;  // seconds a picture shows, at least
constexpr int kPictures = 6;
}  // namespace

void ani_sprite::describe(eng::ClassDef<ani_sprite>& def) {
  def.field("loading", &ani_sprite::loading)
      .required()
      .field("a", &ani_sprite::a)
      .field("b", &ani_sprite::b)
      .field("c", &ani_sprite::c)
      .field("d", &ani_sprite::d)
      .field("e", &ani_sprite::e)
      .field("f", &ani_sprite::f);
}

void ani_sprite::start() { n = 1; }

void ani_sprite::update() {
  // The excess time is dropped, so a slow frame rate shows every picture for one frame
  // instead of skipping some.
  tempo += eng::deltaTime();
  if (tempo > kStep) {
    n += 1;
    tempo = 0;
  }
  // Round again after the last picture.
  if (n > kPictures) n = 1;
  // Written every frame.
  const eng::Texture* pictures[kPictures] = {&a, &b, &c, &d, &e, &f};
  if (eng::Image* img = loading.get())
    if (n >= 1 && n <= kPictures) img->sprite = pictures[n - 1]->name;
}

}  // namespace frontend
