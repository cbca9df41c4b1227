#include "endings/zeramento.hpp"

#include "endings/common.hpp"
#include "state/keys.hpp"

namespace endings {

namespace {
constexpr float kMusicRise = 0.5f;  // per second, music switch or not
constexpr float kFadeAwayFrom = 0.5f, kFadeAwayUntil = 5.0f;
constexpr float kFadeBackFrom = 15.0f;
constexpr float kFadeBackRate = 0.5f;
constexpr int kCaptions = 4;
constexpr float kFirstCaption = 25.0f;
constexpr float kCaptionFor = 10.0f;
constexpr float kLeave = 65.0f;
}  // namespace

void zeramento::describe(eng::ClassDef<zeramento>& d) {
  d.field("personagens", &zeramento::personagens)
      .atLeast(2)
      .field("textos", &zeramento::textos)
      .atLeast(kCaptions)
      .field("cor", &zeramento::cor)
      .field("imagem", &zeramento::imagem)
      .required()
      .field("tempo", &zeramento::tempo)
      .field("musica", &zeramento::musica)
      .required();
}

void zeramento::start() {
  eng::setTimeScale(1);
  // Characters 1 and 2 pick a figure; the others keep the figures the scene shows.
  const int p = keys::character();
  if (personagens.size() < 2) return;
  if (p == 2) {
    setActive(personagens[0], true);
    setActive(personagens[1], false);
  }
  if (p == 1) {
    setActive(personagens[0], false);
    setActive(personagens[1], true);
  }
}

void zeramento::update() {
  const float t = eng::deltaTime();

  // 1. to 3.
  addVolume(musica, kMusicRise * t);
  tempo += t;
  paint(imagem, cor);

  // 4. and 5. No lower bound: the picture comes back only once the alpha has climbed above 0.
  if (kFadeAwayFrom < tempo && tempo < kFadeAwayUntil) cor.a -= t;
  if (tempo > kFadeBackFrom) cor.a += kFadeBackRate * t;

  // 6. One caption per window; outside them all keep their last state.
  for (int w = 0; w < kCaptions; ++w) {
    const float from = kFirstCaption + w * kCaptionFor;
    if (!(from < tempo && tempo < from + kCaptionFor)) continue;
    for (int i = 0; i < kCaptions && static_cast<size_t>(i) < textos.size(); ++i) setActive(textos[i], i == w);
  }

  // 7.
  if (tempo > kLeave) eng::loadScene("slogan");
}

}  // namespace endings
