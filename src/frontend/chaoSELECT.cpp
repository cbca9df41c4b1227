#include "frontend/chaoSELECT.hpp"

#include "frontend/common.hpp"
#include "platform/core/engine.hpp"

namespace frontend {

namespace {
constexpr int kFacings = 4;
}  // namespace

void chaoSELECT::start() { posicao = 1; }

void chaoSELECT::update() {
  // 1. and 2. Wrap around both ways; a value already outside 1..4 wraps too.
  if (eng::keyDown("a")) posicao = posicao <= 1 ? kFacings : posicao - 1;
  if (eng::keyDown("d")) posicao = posicao >= kFacings ? 1 : posicao + 1;
  // 3.
  swingTurntable(object(), posicao);
}

}  // namespace frontend
