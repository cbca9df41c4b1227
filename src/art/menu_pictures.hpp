#pragma once
// The front end's pictures, drawn in code: the studio's logo_estudio and logo_apresenta, the
// notice aviso_satira, the main menu's menu_fundo, titulo and slogan, the buttons
// botao_comecar, botao_escolher, botao_voltar, botao_pausa and the links botao_autor1,
// botao_autor2, botao_estudio, the switches som_ligado / som_desligado / musica_ligada /
// musica_desligada, the loading frames carregando_1..carregando_6 (a loop) and
// carregando_texto, the runners' faces rosto_negao, rosto_doida, rosto_biba, rosto_malaco,
// the level cards fase_bloqueada, fase_aberta, fase_1estrela..fase_3estrelas (their lower
// third a plain band for the district's name), the level select's selecao_fases_fundo and
// the pause banner pausado.

#include "art/canvas.hpp"

namespace art {

void registerMenuPictures(eng::Assets& a);

// Painters of the larger pictures, each in a file of its own.
namespace menu {

void menuBackground(Canvas& cv);
void levelMap(Canvas& cv, const eng::Font* bold);
void satireNotice(Canvas& cv, const eng::Font* regular, const eng::Font* bold);

enum class Runner { Negao, Doida, Biba, Malaco };
void face(Canvas& cv, Runner who);

}  // namespace menu

}  // namespace art
