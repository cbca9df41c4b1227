#include "endings/texto_final.hpp"

#include "endings/common.hpp"

namespace endings {

namespace {
constexpr float kFadeInUntil = 2.0f;
constexpr float kFadeOutFrom = 6.0f;
}  // namespace

void texto_final::describe(eng::ClassDef<texto_final>& d) {
  d.field("texto", &texto_final::texto).required().field("cor", &texto_final::cor).field("tempo", &texto_final::tempo);
}

void texto_final::update() {
  const float t = eng::deltaTime();
  tempo += t;
  paint(texto, cor);
  // No clamping either way: a caption that rose past 1 shows its fade out only once back under 1.
  if (tempo < kFadeInUntil)
    cor.a += t;
  else if (tempo > kFadeOutFrom)
    cor.a -= t;
}

}  // namespace endings
