#pragma once
// The ending scenes' classes registered, and a stage that builds each ending behaviour on its
// own object with what it needs: a loading picture starting opaque, music at half volume, and
// the stored character and music switch chosen by the test.

#include <gtest/gtest.h>

#include <string>

#include "endings/cobra.hpp"
#include "endings/final.hpp"
#include "endings/personagem_final.hpp"
#include "endings/register.hpp"
#include "endings/subindo_ancora.hpp"
#include "endings/texto_final.hpp"
#include "endings/zeramento.hpp"
#include "endings/zeramento_barco.hpp"
#include "state/keys.hpp"
#include "state/state.hpp"
#include "support/stage.hpp"

namespace endings_test {

inline constexpr float kDt = testing_support::Stage::kDt;

class EndingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerEngineComponents();
    endings::registerBehaviours(eng::Registry::instance());
    state::resetAll();
  }
};

class Ending : public testing_support::Stage {
 public:
  static constexpr float kSceneVolume = 0.5f;

  explicit Ending(int personagem = 3, int musica = keys::kOn) {
    e.settings().setInt(keys::personagem, personagem);
    e.settings().setInt(keys::musica, musica);
    canvas = make("Canvas");
    picture = make("carregando", {}, canvas)->add<eng::Image>();
    music = make("musica")->add<eng::AudioSource>();
    music->setVolume(kSceneVolume);
    self = make("diretor");
  }

  endings::cobra* cobra() {
    auto* b = self->add<endings::cobra>();
    common(*b);
    for (int i = 0; i < 3; ++i) {
      b->obj.push_back(make("obj" + std::to_string(i)));
      b->obj.back()->setActive(false);
    }
    b->delay = 3;
    b->som_estouro = templ("estouro");
    return b;
  }
  endings::personagem_final* personagem_final() {
    auto* b = self->add<endings::personagem_final>();
    common(*b);
    b->anim = self->add<eng::Animation>();
    b->cobra = make("cobra");
    b->cobra->setActive(false);
    b->som_estouro = templ("estouro");
    b->mergulhando = templ("mergulhando");
    b->pulo = templ("pulo");
    return b;
  }
  // The walker 10 units short of the anchor, at 2 units a second.
  endings::subindo_ancora* subindo_ancora(float distance = 10) {
    auto* b = self->add<endings::subindo_ancora>();
    common(*b);
    b->corpo = make("corpo", {0, 0, 0});
    b->corpo_subindo = make("corpo_subindo", {0, 0, distance});
    b->corpo_subindo->setActive(false);
    b->ancora = make("ancora", {0, 0, distance});
    b->corda = make("corda", {0, 0, distance});
    b->vel = 2;
    return b;
  }
  endings::zeramento_barco* zeramento_barco() {
    auto* b = self->add<endings::zeramento_barco>();
    common(*b);
    return b;
  }
  // Both figures shown and the last caption up, as the scene gives them.
  endings::zeramento* zeramento() {
    auto* b = self->add<endings::zeramento>();
    for (int i = 0; i < 2; ++i) b->personagens.push_back(make("personagem" + std::to_string(i)));
    for (int i = 0; i < 4; ++i) {
      b->textos.push_back(make("texto" + std::to_string(i)));
      b->textos.back()->setActive(i == 3);
    }
    b->cor = {1, 1, 1, 1};
    b->imagem = picture;
    b->musica = music;
    music->setVolume(0);
    return b;
  }
  // The opening view and the first camera on, every other piece and camera off.
  endings::final* showcase() {
    auto* b = self->add<endings::final>();
    b->musica = music;
    b->cor = {0, 0, 0, 1};
    b->carregando = picture;
    b->titulo = make("titulo", {}, canvas)->add<eng::Text>();
    b->titulo->text = "scene title";
    b->texto = make("texto", {}, canvas)->add<eng::Text>();
    b->texto->text = "scene text";
    for (int i = 0; i < 18; ++i) {
      b->fases.push_back(make("fase" + std::to_string(i)));
      b->fases.back()->setActive(i == 1);
    }
    for (int i = 0; i < 3; ++i) {
      b->cam.push_back(make("cam" + std::to_string(i)));
      b->cam.back()->setActive(i == 1);
    }
    b->foto = make("foto", {}, canvas)->add<eng::Image>();
    b->cor_foto = {1, 1, 1, 0};
    return b;
  }

  eng::Object* canvas = nullptr;
  eng::Image* picture = nullptr;
  eng::AudioSource* music = nullptr;
  eng::Object* self = nullptr;

 private:
  template <class B>
  void common(B& b) {
    b.musica = music;
    b.cor = {0, 0, 0, 1};
    b.carregando = picture;
  }
};

// Frames of kDt in t seconds (t a multiple of kDt).
inline int framesIn(float t) { return static_cast<int>(t / kDt + 0.5f); }

}  // namespace endings_test
