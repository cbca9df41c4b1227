#pragma once
// The shared run state: process-wide fields through which behaviours talk. Each field has one
// owner, is named by owner and field (state::player::vida reads as "player.vida"), starts at
// zero, lives for the whole program run and is not touched by scene loads.

#include <glm/glm.hpp>
#include <string>

#include "platform/core/object.hpp"

namespace state {

struct player {
  static inline bool sofa = false;
  static inline int posicao = 0;
  static inline float tempo_animacao = 0;
  static inline float tempo_animacao_derrapando = 0;
  static inline float tempo_animacao_danoBAIXO = 0;
  static inline float tempo_animacao_danoALTO = 0;
  static inline bool parede = false;
  static inline int vida = 0;
  static inline int mangas = 0;
  static inline int pontuacao = 0;
  static inline bool obstaculo = false;
  static inline bool itens = false;
  static inline bool atvTOQUE = false;
  static inline bool atv_dano = false;
  static inline bool atv_dano_sofa = false;
  static inline glm::vec3 posicao_player{0.0f};
};

struct Sofa {
  static inline bool ar = false;
};

struct fase {
  static inline float tempo = 0;
  static inline bool atvVITORIA = false;
  static inline bool atvVITORIA_FINAL = false;
  static inline bool atvDERROTA = false;
  static inline bool atv = false;
  static inline bool atv2 = false;
  static inline bool des_musica = false;
  static inline bool atv_aviso_boto = false;
};

struct instaciar_ulmacobra {
  static inline bool pausa = false;
  static inline bool zerou = false;
};

struct instanciarPLANO {
  static inline bool atv_final = false;
};

struct rastro {
  static inline bool atv = false;
};

struct cameraSELECTfase {
  static inline bool atv = false;
};

struct balao_aviso {
  static inline std::string texto;
  static inline float num_cor = 0;
  static inline float tempo = 0;
};

struct InterstitialAdvert {
  // The advert manager behaviour (ads::InterstitialAdvert); absent once its object is gone.
  static inline eng::Handle<eng::Component> mInstance;
};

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
};
void visitAll(FieldVisitor& v);

}  // namespace state
