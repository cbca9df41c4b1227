#include "frontend/selectPERSON.hpp"

#include "ads/InterstitialAdvert.hpp"
#include "frontend/common.hpp"
#include "platform/core/engine.hpp"
#include "state/catalogue.hpp"
#include "state/keys.hpp"

namespace frontend {

namespace {
using catalogue::kCharacters;
constexpr float kOpen = 1.0f;       // the screen settles once tempo passes this
constexpr float kLeaveTime = 1.0f;  // seconds of frame delta from the press to the next scene
constexpr float kSlowMotion = 0.2f;
constexpr float kSpin = 500.0f;  // degrees per second of a label turning away

struct Label {
  eng::Handle<eng::Text>* text;
  eng::Color* cor;
  const eng::Material* rosto;
};
}  // namespace

void selectPERSON::describe(eng::ClassDef<selectPERSON>& d) {
  d.field("voltar", &selectPERSON::voltar)
      .required()
      .field("esquerdo", &selectPERSON::esquerdo)
      .required()
      .field("direito", &selectPERSON::direito)
      .required()
      .field("select", &selectPERSON::select)
      .required()
      .field("cor", &selectPERSON::cor)
      .field("carregando", &selectPERSON::carregando)
      .required()
      .field("loading", &selectPERSON::loading)
      .required()
      .field("tempo", &selectPERSON::tempo)
      .field("text_negao", &selectPERSON::text_negao)
      .required()
      .field("text_malaco", &selectPERSON::text_malaco)
      .required()
      .field("text_doida", &selectPERSON::text_doida)
      .required()
      .field("text_biba", &selectPERSON::text_biba)
      .required()
      .field("cor_negao", &selectPERSON::cor_negao)
      .field("cor_malaco", &selectPERSON::cor_malaco)
      .field("cor_doida", &selectPERSON::cor_doida)
      .field("cor_biba", &selectPERSON::cor_biba)
      .field("rosto_negao", &selectPERSON::rosto_negao)
      .field("rosto_malaco", &selectPERSON::rosto_malaco)
      .field("rosto_doida", &selectPERSON::rosto_doida)
      .field("rosto_biba", &selectPERSON::rosto_biba)
      .field("rosto", &selectPERSON::rosto)
      .required()
      .field("SOM_musica", &selectPERSON::SOM_musica)
      .required()
      .field("chao", &selectPERSON::chao)
      .required();
}

void selectPERSON::start() {
  // The buttons' presses.
  if (auto* b = voltar.get()) b->addListener(this, &selectPERSON::voltarATV);
  if (auto* b = esquerdo.get()) b->addListener(this, &selectPERSON::esquerdoATV);
  if (auto* b = direito.get()) b->addListener(this, &selectPERSON::direitoATV);
  if (auto* b = select.get()) b->addListener(this, &selectPERSON::selectATV);
  // The screen always opens on the first character; the stored choice is not read.
  atvVOLTAR = false;
  atv = false;
  personagem = 1;
  // The click, and the music starting silent.
  click = object().get<eng::AudioSource>();
  setVolume(SOM_musica, 0);
}

void selectPERSON::update() {
  const float t = eng::deltaTime();

  // Paint with last frame's colours.
  paint(carregando, cor);
  paint(loading, cor);
  paint(text_negao, cor_negao);
  paint(text_malaco, cor_malaco);
  paint(text_doida, cor_doida);
  paint(text_biba, cor_biba);

  // The opening's clock runs until a character is chosen.
  if (!atv)
    tempo += t;
  else
    tempo -= t;

  // Opening. The music is never forced down here: switched off, it stays at its start's 0.
  if (tempo > kOpen && !atv) {
    raiseMusic(SOM_musica, t);
    cor.a -= 2 * t;  // no lower bound
  }

  // Leaving, in slow motion after select.
  if (atv) {
    if (eng::settings().getInt(keys::atvADS) == keys::kAdvertsAllowed) ads::InterstitialAdvert::manager().ads();
    addVolume(SOM_musica, -3 * t);
    cor.a += 5 * t;
    for (eng::Color* c : {&cor_negao, &cor_malaco, &cor_doida, &cor_biba}) c->a -= 50 * t;
    if (tempo < -kLeaveTime) {
      if (atvVOLTAR) {
        eng::loadScene("inicio");
      } else {
        // The arrows still work while leaving: the character stored is the one shown now.
        eng::loadScene("selectFASE");
        eng::settings().setInt(keys::personagem, personagem);
      }
    }
  }

  // The character shown, its label and the others'.
  showCharacter(t);
}

void selectPERSON::showCharacter(float t) {
  if (personagem < 1 || personagem > kCharacters) return;
  const Label labels[kCharacters] = {{&text_negao, &cor_negao, &rosto_negao},
                                     {&text_doida, &cor_doida, &rosto_doida},
                                     {&text_biba, &cor_biba, &rosto_biba},
                                     {&text_malaco, &cor_malaco, &rosto_malaco}};
  const Label& chosen = labels[personagem - 1];
  const bool settled = tempo > kOpen && !atv;

  // The turntable swings to the character.
  if (eng::Object* c = chao.get()) swingTurntable(*c, personagem);

  // The chosen label snaps upright and to full size in every frame, whatever the state.
  if (chosen.cor->a < 1 && settled) chosen.cor->a += 2 * t;
  if (eng::Text* label = chosen.text->get()) {
    eng::Object& o = label->object();
    o.setRotation(glm::quat(1, 0, 0, 0));
    o.setLocalScale(glm::vec3(1));
  }

  // The face display shows the chosen character.
  if (eng::MeshRenderer* r = rosto.get()) r->setMaterial(*chosen.rosto);

  // The others spin, shrink and fade; no clamping of the scale, which passes through zero
  // and ends near -0.25 when the alpha reaches 0, by then invisible.
  for (const Label& other : labels) {
    if (&other == &chosen || !(other.cor->a > 0) || !settled) continue;
    other.cor->a -= 4 * t;
    if (eng::Text* label = other.text->get()) {
      eng::Object& o = label->object();
      o.rotate({0, 0, kSpin * t});
      o.setLocalScale(o.localScale() - glm::vec3(5 * t));
    }
  }
}

void selectPERSON::esquerdoATV() {
  personagem = personagem == 1 ? kCharacters : personagem - 1;
  playClick(click);
}

void selectPERSON::direitoATV() {
  personagem = personagem == kCharacters ? 1 : personagem + 1;
  playClick(click);
}

void selectPERSON::leave() {
  atv = true;
  cor.a = 0;
  tempo = 0;
  playClick(click);
}

// The slow motion lasts into the level select, which sets the time scale back to 1.
void selectPERSON::selectATV() {
  if (atv) return;
  leave();
  eng::setTimeScale(kSlowMotion);
}

void selectPERSON::voltarATV() {
  if (atv) return;
  atvVOLTAR = true;
  leave();
}

}  // namespace frontend
