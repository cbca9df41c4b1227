#include "frontend/chaoSELECT.hpp"

#include "frontend/common.hpp"
#include "platform/core/engine.hpp"

namespace frontend {

namespace {
constexpr int kFacings = 4;
}  // namespace

void chaoSELECT::start() { posicao = 1; }

void chaoSELECT::update() {
  // Left and right turn the facing. Wrap around both ways; a value already outside 1..4 wraps too.
  if (eng::keyDown("a")) posicao = posicao <= 1 ? kFacings : posicao - 1;
  if (eng::keyDown("d")) posicao = posicao >= kFacings ? 1 : posicao + 1;
  // The turntable swings to the facing.
  swingTurntable(object(), posicao);
}

}  // namespace frontend
