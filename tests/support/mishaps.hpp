#pragma once
// What cost the runner in a level played headless: the first hit, crash, catch or missed item,
// found in the frame it happened and put in words (what, where, and what the runner was
// doing), so that a failed play names its cause instead of only its outcome.

#include <cmath>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>

#include "chase/cobra_atacando.hpp"
#include "platform/core/engine.hpp"
#include "runner/player.hpp"
#include "state/state.hpp"
#include "track/manga.hpp"
#include "track/obstaculoALTO.hpp"
#include "track/obstaculoBAIXO.hpp"

namespace testing_support {

class Mishaps {
 public:
  struct Mishap {
    std::string text;  // empty: nothing has cost the runner anything
    float z = 0;       // along the street, where it happened
  };

  // Call after every frame of the run; the first mishap is kept.
  void after(eng::Engine& e) {
    namespace sp = state::player;
    const Seen now{sp::vida, sp::pontuacao, sp::obstaculo, sp::itens, sp::parede};
    if (!started_) {
      started_ = true;
      seen_ = now;
      return;
    }
    if (first_.text.empty() &&
        (now.vida < seen_.vida || now.pontuacao < seen_.pontuacao || (seen_.obstaculo && !now.obstaculo) ||
         (seen_.itens && !now.itens) || (!seen_.parede && now.parede)))
      first_ = describe(e, now);
    seen_ = now;
  }
  const Mishap& first() const { return first_; }

 private:
  struct Seen {
    int vida, pontuacao;
    bool obstaculo, itens, parede;
  };

  // An object by its path below the copy it is part of, and that copy's name: a level's
  // segments are copies named by the slot that laid them, whatever template they copy.
  static std::string named(const eng::Object& o) {
    const eng::Object* root = &o;
    while (root->parent()) root = root->parent();
    if (root == &o) return "\"" + o.name + "\"";
    return "\"" + o.path().substr(root->name.size() + 1) + "\" of \"" + root->name + "\"";
  }

  static std::string at(glm::vec3 p) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return b;
  }

  // What the runner was doing, as the rules read its timers.
  static std::string doing(eng::Scene& s) {
    namespace sp = state::player;
    std::string d = "in lane " + std::to_string(sp::posicao) + " at " + at(sp::posicao_player);
    if (sp::tempo_animacao < sp::kJumpWindow)
      d += ", " + std::to_string(sp::tempo_animacao).substr(0, 4) + " s into a jump";
    else if (sp::tempo_animacao_derrapando < sp::kSlideWindow)
      d += ", " + std::to_string(sp::tempo_animacao_derrapando).substr(0, 4) + " s into a slide";
    else
      d += ", running";
    for (auto& o : s.objects())
      if (auto* p = o->get<runner::player>(); p && p->ar) d += ", airborne";
    return d;
  }

  // The culprits are looked for only once, in the frame of the first mishap, so a run that
  // goes well pays for nothing but the comparisons above.
  Mishap describe(eng::Engine& e, const Seen& now) const {
    namespace sp = state::player;
    eng::Scene& s = e.scene();
    const glm::vec3 runner = sp::posicao_player;  // where the rules measured from this frame
    std::string what;
    float z = runner.z;
    const bool crash = !seen_.parede && now.parede;
    // A striking snake stops the run by lane; a wall, a hole or the snake's wall by contact.
    if (crash) {
      for (auto& o : s.objects())
        if (auto* k = o->get<chase::cobra_atacando>(); k && !o->pendingDestroy() && k->dir == sp::posicao)
          what = "the snake striking lane " + std::to_string(k->dir) + ", " + std::to_string(k->tempo).substr(0, 4) +
                 " s after it came out";
      float best = 2;
      for (auto& o : s.objects()) {
        if (!what.empty()) break;
        if (o->name != "parede" && o->name != "buraco" && o->name != "parede_cobra") continue;
        auto* c = o->get<eng::Collider>();
        if (!c || !c->enabled) continue;
        glm::vec3 lo, hi;
        c->bounds(lo, hi);
        if (float d = glm::distance(glm::clamp(runner, lo, hi), runner); d < best) {
          best = d;
          what = o->name + " " + named(*o) + " from " + at(lo) + " to " + at(hi);
          z = lo.z;
        }
      }
    }
    // An obstacle acts, and disarms, in the frame the runner comes within its reach: the
    // nearest disarmed one.
    if (what.empty() && (crash || now.vida < seen_.vida || (seen_.obstaculo && !now.obstaculo))) {
      float best = 1e9f;
      for (auto& o : s.objects()) {
        if (o->pendingDestroy()) continue;
        float d = 1e9f;
        const char* kind = nullptr;
        if (auto* h = o->get<track::obstaculoALTO>(); h && !h->atv) d = h->distancia, kind = "high obstacle";
        if (auto* l = o->get<track::obstaculoBAIXO>(); l && !l->atv) d = l->distancia, kind = "low obstacle";
        if (kind && d < best) {
          best = d;
          what = std::string(kind) + " " + named(*o) + " at " + at(o->position());
          z = o->position().z;
        }
      }
    }
    // Items seen and still there behind the runner were not picked up; the one furthest back
    // is the one now far enough behind to cost the star (no other was, or it would have cost
    // it before).
    if (seen_.itens && !now.itens) {
      float worst = -1;
      for (auto& o : s.objects())
        if (auto* m = o->get<track::manga>();
            m && !o->pendingDestroy() && !m->atv && o->position().z < runner.z && m->distancia > worst) {
          worst = m->distancia;
          what = "item " + named(*o) + " at " + at(o->position()) + " let pass";
          z = o->position().z;
        }
    }
    std::string cost;
    auto add = [&](const std::string& c) { cost += (cost.empty() ? "" : ", ") + c; };
    if (crash) add("the run stopped");
    if (now.vida < seen_.vida) add("lives " + std::to_string(seen_.vida) + " to " + std::to_string(now.vida));
    if (now.pontuacao < seen_.pontuacao)
      add("stars " + std::to_string(seen_.pontuacao) + " to " + std::to_string(now.pontuacao));
    if (cost.empty()) add("the star for hits or for missed items spent");
    if (what.empty()) what = "nothing found near the runner";
    return {cost + " at frame " + std::to_string(e.frameCount()) + ": " + what + "; the runner " + doing(s), z};
  }

  bool started_ = false;
  Seen seen_{};
  Mishap first_;
};

}  // namespace testing_support
