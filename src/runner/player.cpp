#include "runner/player.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/physics.hpp"
#include "state/names.hpp"
#include "state/state.hpp"

namespace runner {

namespace sp = state::player;

namespace {
// A swipe's main component must pass this many pixels in one frame.
constexpr float kSwipe = 5.0f;
constexpr float kSteerZ = 20.0f;  // along the street, units per second
constexpr float kFall = 3.0f;     // extra fall while airborne, units per second
constexpr float kSpin = 500.0f;   // degrees per second after falling into a hole
constexpr float kLossDelay = 3.0f;

bool swipeLeft(glm::vec2 d) { return d.x < -kSwipe && d.x < d.y && d.x < -d.y; }
bool swipeRight(glm::vec2 d) { return d.x > kSwipe && d.x > d.y && d.x > -d.y; }
bool swipeDown(glm::vec2 d) { return d.y < -kSwipe && d.y < d.x && d.y < -d.x; }
bool swipeUp(glm::vec2 d) { return d.y > kSwipe && d.y > d.x && d.y > -d.x; }

// from moved towards to by at most step, never past it.
float approach(float from, float to, float step) {
  if (from < to) return std::min(from + step, to);
  if (from > to) return std::max(from - step, to);
  return from;
}

// How far a rise whose speed falls linearly from speed to 0 over length seconds climbs between
// from and to seconds into it, and how much of that time lies within the rise.
struct Rise {
  float height = 0, seconds = 0;
};
Rise riseOver(float speed, float length, float from, float to) {
  if (!(length > 0)) return {};
  auto climbed = [&](float s) { return speed * (s - s * s / (2 * length)); };
  const float a = std::clamp(from, 0.0f, length), b = std::clamp(to, 0.0f, length);
  return {climbed(b) - climbed(a), b - a};
}

float drawCountdown() { return static_cast<float>(eng::randomRange(eng::Draw::Running, 1, 7)); }
}  // namespace

void player::describe(eng::ClassDef<player>& d) {
  d.field("velocidade", &player::velocidade)
      .field("tempo", &player::tempo)
      .field("tempo2", &player::tempo2)
      .field("tempo_parede", &player::tempo_parede)
      .field("seta", &player::seta)
      .required()
      .field("tipo_FASE_3corredores", &player::tipo_FASE_3corredores)
      .field("atv_biba", &player::atv_biba)
      .field("objSOM", &player::objSOM)
      .atLeast(kSoundSlots)
      .field("fase_final", &player::fase_final)
      .field("pontos", &player::pontos)
      .atLeast(3);
}

void player::start() {
  giro = false;
  sp::parede = false;
  pulo = false;
  sp::sofa = false;
  tempoLimite = 0.5f;
  tempoLimite2 = 1.0f;
  velocidadeLimite = 12;
  velocidadeLimite2 = 20;
  sp::posicao = 2;
  // Timers past their windows: the level opens in plain running.
  sp::tempo_animacao = 2;
  tempo_animacao_direita = 1;
  tempo_animacao_esquerda = 1;
  sp::tempo_animacao_derrapando = 1;
  sp::vida = 3;
  sp::mangas = 0;
  sp::pontuacao = 3;
  sp::obstaculo = true;
  sp::itens = true;
  sp::atvTOQUE = true;
  tempo_ani1 = drawCountdown();
  tempo_ani2 = drawCountdown();
  feltVida_ = sp::vida;
  feltParede_ = sp::parede;
}

void player::som(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= objSOM.size() || !objSOM[slot]) return;
  eng::instantiate(objSOM[slot], object().position(), object().rotation());
}

void player::somDano(int slot) {
  if (!sp::atv_dano) return;
  som(slot);
  sp::atv_dano = false;
}

const char* player::runningClip() const {
  if (!atv_biba) return "correndo";
  if (tempo_ani1 < 1) return "correndo1";
  if (tempo_ani2 < 1) return "correndo2";
  return "correndo";
}

// The first matching row decides what the runner shows; each reaction's sound plays only if
// plain running armed it.
void player::chooseClip() {
  eng::Animation* a = anim.get();
  auto play = [a](const char* clip) {
    if (a) a->play(clip);
  };
  auto fade = [a](const char* clip) {
    if (a) a->crossFade(clip);
  };
  if (sp::parede) {
    somDano(kSomParede);
    fade(tempo_parede < 2 ? "parede" : "paredePARADO");
  } else if (sp::tempo_animacao_danoBAIXO > 0) {
    fade("danoBAIXO");
    somDano(kSomDanoBAIXO);
  } else if (sp::tempo_animacao_danoALTO > 0) {
    play("danoALTO");
    somDano(kSomDanoALTO);
  } else if (sp::tempo_animacao < 0.4f) {
    somDano(kSomPulo);
    play("pulando");
  } else if (tempo_animacao_direita < 0.5f) {
    play("direita");
  } else if (tempo_animacao_esquerda < 0.5f) {
    play("esquerda");
  } else if (sp::tempo_animacao_derrapando < sp::kSlideWindow && tempo_animacao_esquerda > 0.5f &&
             tempo_animacao_direita > 0.5f && sp::tempo_animacao > 0.4f) {
    somDano(kSomDerrapando);
    play("derrapando");
  } else if (ar) {
    fade("pulando");
  } else {
    fade(runningClip());
    sp::atv_dano = true;
    if (!sp::sofa) sp::atv_dano_sofa = true;
  }
}

void player::update() {
  const float t = eng::deltaTime();
  eng::Object& self = object();

  // Publish the position before anything moves this frame.
  sp::posicao_player = self.position();

  // Timers.
  sp::tempo_animacao += t;
  tempo_animacao_direita += t;
  tempo_animacao_esquerda += t;
  sp::tempo_animacao_derrapando += t;
  if (sp::tempo_animacao_danoBAIXO > 0) sp::tempo_animacao_danoBAIXO -= t;
  if (sp::tempo_animacao_danoALTO > 0) sp::tempo_animacao_danoALTO -= t;

  // The animation, looked up each frame.
  anim = self.get<eng::Animation>();

  // Running-variant countdowns.
  if (tempo_ani1 > 0) tempo_ani1 -= t;
  if (tempo_ani1 <= 0) tempo_ani1 = drawCountdown();
  if (tempo_ani2 > 0) tempo_ani2 -= t;
  if (tempo_ani2 <= 0) tempo_ani2 = drawCountdown();

  // The clip for what the runner is doing now.
  chooseClip();

  // Gesture latch: a lifted finger allows the next swipe.
  FixedTouchField* field = seta.get();
  if (!field || !field->Pressed) sp::atvTOQUE = true;

  // A swipe counts only while the latch is open; each test reads it as the tests before left it.
  const glm::vec2 d = field ? field->dragThisFrame() : glm::vec2(0.0f);
  auto left = [&] { return eng::keyDown("a") || (sp::atvTOQUE && swipeLeft(d)); };
  auto right = [&] { return eng::keyDown("d") || (sp::atvTOQUE && swipeRight(d)); };
  auto down = [&] { return eng::keyDown("s") || (sp::atvTOQUE && swipeDown(d)); };
  auto up = [&] { return eng::keyDown("space") || (sp::atvTOQUE && swipeUp(d)); };

  // Lanes and slide: not early in a jump, not after a crash, a low hit or the chase pause.
  if (sp::tempo_animacao > sp::kJumpWindow && !sp::parede && sp::tempo_animacao_danoBAIXO <= 0 &&
      !state::instaciar_ulmacobra::pausa) {
    if (sp::posicao == 2 && left()) {
      sp::posicao = 1;
      tempo_animacao_esquerda = 0;
      sp::atvTOQUE = false;
    }
    if (tipo_FASE_3corredores) {
      if (sp::posicao == 3 && left()) {
        sp::posicao = 2;
        tempo_animacao_esquerda = 0;
        sp::atvTOQUE = false;
      }
      if (sp::posicao == 2 && right()) {
        sp::posicao = 3;
        tempo_animacao_direita = 0;
        sp::atvTOQUE = false;
      }
    }
    if (sp::posicao == 1 && right()) {
      sp::posicao = 2;
      tempo_animacao_direita = 0;
      sp::atvTOQUE = false;
    }
    if (!fase_final && down()) {
      sp::tempo_animacao_derrapando = 0;
      sp::atvTOQUE = false;
    }
  }

  // Jump: only from the ground and while running.
  if (up() && !sp::parede && !ar && !fase_final) {
    pulo = true;
    sp::tempo_animacao = 0;
    sp::atvTOQUE = false;
  }

  // The jump's rise goes with the physics steps (fixedUpdate).

  // Sofas read the airborne flag through this copy.
  state::Sofa::ar = ar;

  // A sofa launch (its rise goes with the physics steps) makes its sound once.
  if (sp::sofa && sp::atv_dano_sofa) {
    som(kSomPulo);
    sp::atv_dano_sofa = false;
  }

  // The ends of the rises and the vertical move go with the physics steps.

  // Steering towards the lane point, and lives.
  if (!sp::parede) {
    if (sp::posicao >= 1 && sp::posicao <= 3 && static_cast<size_t>(sp::posicao) < pontos.size()) {
      if (eng::Object* point = pontos[sp::posicao].get()) {
        // Each step stops at the point: a step past it would put the runner (and where
        // obstacles meet it) up to a frame's step away from its lane point, which on a slow
        // device is a quarter of a second of street.
        glm::vec3 p = point->position();
        glm::vec3 pos = self.position();
        pos.x = approach(pos.x, p.x, sp::kSteerSpeed * t);
        pos.z = approach(pos.z, p.z, kSteerZ * t);
        self.setPosition(pos);
      }
    }
    if (sp::vida == 0) sp::parede = true;
  }

  // "q" restores the lives, at any time.
  if (eng::keyDown("q")) sp::vida = 3;

  // A stopped run becomes a lost level after three seconds, unless it was won.
  if (sp::parede) {
    state::fase::des_musica = true;
    tempo_parede += t;
    if (tempo_parede > kLossDelay && !state::fase::atvVITORIA) {
      if (!state::fase::atvDERROTA) som(kSomDerrota);
      state::fase::atvDERROTA = true;
    }
  }

  // The victory sound, once.
  if (state::fase::atvVITORIA) {
    if (atv_vitoria_som) som(kSomVitoria);
    atv_vitoria_som = false;
  }

  // Spin after falling into a hole.
  if (giro) self.rotate({0, kSpin * t, 0});

  // Dust trail on the ground only.
  if (!sp::parede) state::rastro::atv = !ar;

  feelHits();
}

// The runner's vertical move, step by step with the physics: the body's gravity and contacts
// meet it at every step, so that a jump, a launch and a fall take the same course whatever the
// frame rate. A rise begins with the first step after the frame that started it, when the
// jump's timers read 0.
void player::fixedUpdate(float step) {
  eng::Object& self = object();

  // Jump rise: speed falls linearly to 0 over the rise.
  Rise rise;
  if (pulo) {
    const float from = tempo;
    tempo += step;
    velocidade = velocidadeLimite - velocidadeLimite * (tempo / tempoLimite);
    rise = riseOver(static_cast<float>(velocidadeLimite), tempoLimite, from, tempo);
  }

  // Sofa launch, overriding a jump's speed.
  if (sp::sofa) {
    const float from = tempo2;
    tempo2 += step;
    velocidade = velocidadeLimite2 - velocidadeLimite2 * (tempo2 / tempoLimite2);
    rise = riseOver(static_cast<float>(velocidadeLimite2), tempoLimite2, from, tempo2);
  }

  // Ends of the rises (fixed lengths, not tempoLimite / tempoLimite2).
  if (tempo > 0.5f) {
    tempo = 0;
    pulo = false;
  }
  if (tempo2 > 1.0f) {
    tempo2 = 0;
    sp::sofa = false;
  }

  // Vertical move; the way down is the body's gravity plus a little extra. The rise is
  // the speed's integral over the step's share of the rise, so that a jump climbs 3 units and
  // a launch 10; the extra fall takes the rest of the step.
  if (rise.height > 0) self.translate({0, rise.height, 0});
  if (const float falling = step - rise.seconds; ar && falling > 1e-6f) self.translate({0, -kFall * falling, 0});
}

// Obstacles, walls, holes and the snake all hit through the shared state, in their own frames
// or in contacts: the runner's own frame sees every one of them, a frame late at most.
void player::feelHits() {
  constexpr float kLifeLost = 0.6f, kStopped = 1.0f;  // strengths of what the player feels
  if (sp::parede && !feltParede_)
    eng::impact(kStopped);
  else if (sp::vida < feltVida_)
    eng::impact(kLifeLost);
  feltVida_ = sp::vida;
  feltParede_ = sp::parede;
}

void player::onContactBegin(const eng::Contact& c) {
  if (!c.other) return;
  const std::string& n = c.other->name;
  if (n == names::kWall) {
    sp::parede = true;
    sp::vida = 1;
    state::rastro::atv = false;
  }
  if (n == names::kHole) {
    // Without its capsule the runner falls through the street; the trail keeps its state.
    if (auto* cap = object().get<eng::CapsuleCollider>()) eng::destroy(cap);
    giro = true;
    sp::parede = true;
    sp::vida = 1;
  }
  // Once a chase level is won the snake no longer stops the runner.
  if (n == names::kSnakeWall && !state::fase::atvVITORIA_FINAL) {
    if (auto* cap = object().get<eng::CapsuleCollider>()) eng::destroy(cap);
    sp::parede = true;
    sp::vida = 1;
    state::rastro::atv = false;
  }
}

void player::onContactStay(const eng::Contact&) { ar = false; }

void player::onContactEnd(const eng::Contact&) { ar = true; }

}  // namespace runner
