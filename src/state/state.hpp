#pragma once
// The shared run state: process-wide fields through which behaviours talk. Each field has one
// owner, is named by owner and field (state::player::vida reads as "player.vida"), starts at
// zero, lives for the whole program run and is not touched by scene loads.

#include <glm/glm.hpp>
#include <string>

#include "platform/core/object.hpp"
#include "state/rules.hpp"

// Every field, once: owner, name, type, in each owner's declaration order. The fields, the
// reset and the visit that the trace writes are all made from this one list, so a field
// cannot be missing from either.
#define LANERUN_STATE_FIELDS(X)                                       \
  X(player, sofa, bool)                                               \
  X(player, posicao, int)                                             \
  X(player, tempo_animacao, float)                                    \
  X(player, tempo_animacao_derrapando, float)                         \
  X(player, tempo_animacao_danoBAIXO, float)                          \
  X(player, tempo_animacao_danoALTO, float)                           \
  X(player, parede, bool)                                             \
  X(player, vida, int)                                                \
  X(player, mangas, int)                                              \
  X(player, pontuacao, int)                                           \
  X(player, obstaculo, bool)                                          \
  X(player, itens, bool)                                              \
  X(player, atvTOQUE, bool)                                           \
  X(player, atv_dano, bool)                                           \
  X(player, atv_dano_sofa, bool)                                      \
  X(player, posicao_player, glm::vec3)                                \
  X(Sofa, ar, bool)                                                   \
  X(fase, tempo, float)                                               \
  X(fase, atvVITORIA, bool)                                           \
  X(fase, atvVITORIA_FINAL, bool)                                     \
  X(fase, atvDERROTA, bool)                                           \
  X(fase, atv, bool)                                                  \
  X(fase, atv2, bool)                                                 \
  X(fase, des_musica, bool)                                           \
  X(fase, atv_aviso_boto, bool)                                       \
  X(instaciar_ulmacobra, pausa, bool)                                 \
  X(instaciar_ulmacobra, zerou, bool)                                 \
  X(instanciarPLANO, atv_final, bool)                                 \
  X(rastro, atv, bool)                                                \
  X(cameraSELECTfase, atv, bool)                                      \
  X(balao_aviso, texto, std::string)                                  \
  X(balao_aviso, num_cor, float)                                      \
  X(balao_aviso, tempo, float)                                        \
  /* The advert manager behaviour; absent once its object is gone. */ \
  X(InterstitialAdvert, mInstance, eng::Handle<eng::Component>)

namespace state {

#define LANERUN_DECLARE_FIELD(owner, name, type) \
  namespace owner {                              \
  inline type name{};                            \
  }
LANERUN_STATE_FIELDS(LANERUN_DECLARE_FIELD)
#undef LANERUN_DECLARE_FIELD

namespace fase {
// Track motion and the level's opening wait for the start gate.
inline bool started() { return tempo > kStartGate; }
}  // namespace fase

// Sets every field back to its program-start value (tests start each case from here).
void resetAll();

// Visits every field with its owner-qualified name, for traces and checks.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void visit(const char* name, bool v) = 0;
  virtual void visit(const char* name, int v) = 0;
  virtual void visit(const char* name, float v) = 0;
  virtual void visit(const char* name, const glm::vec3& v) = 0;
  virtual void visit(const char* name, const std::string& v) = 0;
  // A reference reads as whether its object is still there.
  void visit(const char* name, const eng::Handle<eng::Component>& h) { visit(name, static_cast<bool>(h)); }
};
void visitAll(FieldVisitor& v);

}  // namespace state
