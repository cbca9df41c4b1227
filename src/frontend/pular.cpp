#include "frontend/pular.hpp"

#include "platform/core/engine.hpp"
#include "state/keys.hpp"

namespace frontend {

namespace {
constexpr float kBacking = 0.6f;  // the dark behind the word, for it to read over any picture
}  // namespace

void pular::describe(eng::ClassDef<pular>& d) {
  d.field("destino", &pular::destino)
      .required()
      .field("requer", &pular::requer)
      .field("texto", &pular::texto)
      .field("fundo", &pular::fundo);
}

void pular::start() {
  pode = eng::settings().getInt(keys::visto(eng::sceneName())) == keys::kDone &&
         (requer.empty() || eng::settings().getInt(requer) == keys::kDone);
  pulou = false;
  tempo = 0;
}

void pular::update() {
  // The player's own seconds: a scene entered in slow motion is no slower to leave.
  tempo += eng::unscaledDeltaTime();
  const bool shown = offered();
  if (eng::Text* x = texto.get()) x->color.a = shown ? 1.0f : 0.0f;
  if (eng::Graphic* g = fundo.get()) g->color.a = shown ? kBacking : 0.0f;
  // The whole screen takes the tap once the skip is offered, and not before.
  if (eng::Graphic* g = object().get<eng::Graphic>()) g->raycastTarget = shown;
  if (shown && eng::keyDown("space")) skip();
}

// Once every behaviour has had its frame: a scene asked for that the skip did not ask for is
// the screen's own end.
void pular::lateUpdate() {
  if (!pulou && !eng::loadRequested().empty()) eng::settings().setInt(keys::visto(eng::sceneName()), keys::kDone);
}

void pular::onPointerDown(const eng::PointerEvent&) {
  if (offered()) skip();
}

void pular::skip() {
  if (pulou) return;
  pulou = true;
  eng::loadScene(destino);
}

}  // namespace frontend
