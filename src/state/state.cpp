#include "state/state.hpp"

namespace state {

void resetAll() {
  player::sofa = false;
  player::posicao = 0;
  player::tempo_animacao = 0;
  player::tempo_animacao_derrapando = 0;
  player::tempo_animacao_danoBAIXO = 0;
  player::tempo_animacao_danoALTO = 0;
  player::parede = false;
  player::vida = 0;
  player::mangas = 0;
  player::pontuacao = 0;
  player::obstaculo = false;
  player::itens = false;
  player::atvTOQUE = false;
  player::atv_dano = false;
  player::atv_dano_sofa = false;
  player::posicao_player = glm::vec3(0.0f);
  Sofa::ar = false;
  fase::tempo = 0;
  fase::atvVITORIA = false;
  fase::atvVITORIA_FINAL = false;
  fase::atvDERROTA = false;
  fase::atv = false;
  fase::atv2 = false;
  fase::des_musica = false;
  fase::atv_aviso_boto = false;
  instaciar_ulmacobra::pausa = false;
  instaciar_ulmacobra::zerou = false;
  instanciarPLANO::atv_final = false;
  rastro::atv = false;
  cameraSELECTfase::atv = false;
  balao_aviso::texto.clear();
  balao_aviso::num_cor = 0;
  balao_aviso::tempo = 0;
  InterstitialAdvert::mInstance = nullptr;
}

void visitAll(FieldVisitor& v) {
  v.visit("player.sofa", player::sofa);
  v.visit("player.posicao", player::posicao);
  v.visit("player.tempo_animacao", player::tempo_animacao);
  v.visit("player.tempo_animacao_derrapando", player::tempo_animacao_derrapando);
  v.visit("player.tempo_animacao_danoBAIXO", player::tempo_animacao_danoBAIXO);
  v.visit("player.tempo_animacao_danoALTO", player::tempo_animacao_danoALTO);
  v.visit("player.parede", player::parede);
  v.visit("player.vida", player::vida);
  v.visit("player.mangas", player::mangas);
  v.visit("player.pontuacao", player::pontuacao);
  v.visit("player.obstaculo", player::obstaculo);
  v.visit("player.itens", player::itens);
  v.visit("player.atvTOQUE", player::atvTOQUE);
  v.visit("player.atv_dano", player::atv_dano);
  v.visit("player.atv_dano_sofa", player::atv_dano_sofa);
  v.visit("player.posicao_player", player::posicao_player);
  v.visit("Sofa.ar", Sofa::ar);
  v.visit("fase.tempo", fase::tempo);
  v.visit("fase.atvVITORIA", fase::atvVITORIA);
  v.visit("fase.atvVITORIA_FINAL", fase::atvVITORIA_FINAL);
  v.visit("fase.atvDERROTA", fase::atvDERROTA);
  v.visit("fase.atv", fase::atv);
  v.visit("fase.atv2", fase::atv2);
  v.visit("fase.des_musica", fase::des_musica);
  v.visit("fase.atv_aviso_boto", fase::atv_aviso_boto);
  v.visit("instaciar_ulmacobra.pausa", instaciar_ulmacobra::pausa);
  v.visit("instaciar_ulmacobra.zerou", instaciar_ulmacobra::zerou);
  v.visit("instanciarPLANO.atv_final", instanciarPLANO::atv_final);
  v.visit("rastro.atv", rastro::atv);
  v.visit("cameraSELECTfase.atv", cameraSELECTfase::atv);
  v.visit("balao_aviso.texto", balao_aviso::texto);
  v.visit("balao_aviso.num_cor", balao_aviso::num_cor);
  v.visit("balao_aviso.tempo", balao_aviso::tempo);
  v.visit("InterstitialAdvert.mInstance", static_cast<bool>(InterstitialAdvert::mInstance));
}

}  // namespace state
