/*
 * Plays a slideshow from one clock: a table of time windows says when the loading picture closes,
 * when the content behind it is switched and when it opens again. An update first paints the
 * colours left by the previous frame, then clears the opening, runs the rows and, late in the
 * show, switches on the last pieces, covers the scene and loads the menu. The start must come
 * first, since it sets the clock to its negative lead-in.
 */
#include "endings/final.hpp"

#include "endings/common.hpp"

namespace endings {

namespace {
constexpr float kStartAt = -1.0f;  // the opening waits one second
constexpr float kOpeningUntil = 10.0f;
constexpr float kPhotoRise = 0.5f;  // alpha per second
constexpr float kCoverFrom = 215.0f, kLeave = 217.0f;
// Entries of fases switched on one second apart at the very end.
constexpr size_t kLastPieces = 15;
constexpr float kLastPiecesFrom = 207.0f;

// A stretch of the showcase clock in seconds with both ends excluded: {12, 14} does not hold at
// exactly 12 or 14.
struct Window {
  float from, to;
  bool holds(float t) const { return from < t && t < to; }
};

// One row of the showcase: close the picture, make the row's switch, open it again. In rows
// 1 to 3 the open window follows the close window; from row 4 on the two overlap, and the
// picture stays closed until only the open window is left.
struct Row {
  Window close, change, open;
};
// The alpha moves by 1 per second. In the first row the picture is full at about 11, the content
// is switched from 12 while hidden, and the picture clears from 13 to 14.
constexpr Row kRows[] = {
    {{10, 13}, {12, 14}, {13, 14}},       {{24, 27}, {26, 28}, {27, 28}},       {{38, 41}, {40, 42}, {41, 42}},
    {{52, 55}, {54, 56}, {53, 56}},       {{66, 69}, {68, 70}, {67, 70}},       {{83, 86}, {85, 87}, {84, 87}},
    {{97, 100}, {99, 101}, {98, 101}},    {{111, 114}, {113, 115}, {112, 115}}, {{125, 128}, {127, 129}, {126, 129}},
    {{139, 142}, {141, 143}, {140, 143}}, {{153, 156}, {155, 157}, {154, 157}}, {{167, 170}, {169, 171}, {168, 171}},
    {{181, 184}, {184, 186}, {183, 186}}, {{196, 199}, {198, 200}, {197, 200}}, {{202, 205}, {204, 207}, {203, 207}},
};
constexpr int kDistrictRows = 12;
constexpr int kSecondCameraRow = 12;
constexpr int kTributeRow = 13;
constexpr int kClosingRow = 14;
// The update loop runs up to kClosingRow, so a row added to or removed from the table without
// moving these constants stops the build instead of being skipped or read past the end.
static_assert(sizeof kRows / sizeof kRows[0] == kClosingRow + 1);

const char* const kTribute = "ESTE JOGO FOI CRIADO EM HOMENAGEM";
const char* const kClosing = "A MIM MESMO\nTÁ COM RAIVA?";
}  // namespace

// Indexed directly by showcase row, so the order must follow rows 0 to 11 and the count must match
// kDistrictRows. Moving an entry also pairs it with another set piece: entry 0 appears with piece
// 2, entry 11 with piece 13.
const final::District final::kDistricts[12] = {
    {"ICOARACI",
     "Distrito mais charmoso do planeta, onde o pôr do sol é tão bonito que a NASA manda astronautas só para "
     "assistir. Suas cerâmicas são tão famosas que até os dinossauros cozinhavam em panelas daqui. Dizem que quem "
     "come um caranguejo na orla nunca mais consegue ir embora."},
    {"AUGUSTO MONTENEGRO",
     "A avenida mais longa do universo conhecido: quem começa a atravessá-la jovem chega do outro lado aposentado. "
     "Seus engarrafamentos são patrimônio da humanidade e podem ser vistos do espaço a olho nu. Cada semáforo tem "
     "mais história que muito país por aí."},
    {"TREVO DAS TRAVAS",
     "O cruzamento mais famoso do hemisfério sul, com tantas voltas que até a bússola fica tonta. Os motoristas "
     "daqui têm os melhores reflexos do mundo e os camelôs vendem de tudo, de água gelada a peça de foguete. Quem "
     "sai dele na primeira tentativa ganha um diploma."},
    {"MANGUEIRÃO",
     "O estádio mais barulhento da galáxia: num dia de clássico o grito da torcida já derrubou três aviões de papel "
     "e acordou um vulcão na Islândia. Nas suas arquibancadas cabe mais gente que na China, e o tacacá vendido na "
     "saída cura até saudade."},
    {"ENTROCAMENTO",
     "O lugar onde todos os caminhos do mundo se encontram, se cumprimentam e resolvem ficar parados juntos. Os "
     "ônibus daqui são tão lotados que o povo viaja em camadas, como lasanha. Contam que um turista chegou em 1987 "
     "e ainda está tentando atravessar a rua."},
    {"BOSQUE",
     "A floresta mais antiga dentro de uma cidade em todo o cosmos. Suas árvores são tão altas que as copas têm "
     "outro fuso horário, e as cutias locais falam três idiomas. Um passeio de cinco minutos pelas suas trilhas "
     "vale por dez anos de férias na Suíça."},
    {"LOCOMOTIVA",
     "Bairro batizado em honra ao trem mais veloz que nunca existiu. Aqui o ar tem cheiro de aventura e de "
     "churrasquinho de esquina, o trânsito anda a vapor e os moradores chegam atrasados com a maior pontualidade do "
     "Brasil. Imperdível para quem gosta de apito."},
    {"DOCA",
     "A doca mais elegante do sistema solar, onde até as garças usam óculos escuros. Seus restaurantes servem um "
     "açaí tão puro que dá para ver o futuro no fundo da cuia. À noite as luzes da avenida brilham tanto que os "
     "navios confundem a orla com Paris."},
    {"VER O PESO",
     "O maior mercado ao ar livre do mundo e de mais alguns mundos vizinhos. Vende ervas que curam mau-olhado, "
     "peixes do tamanho de um ônibus e perfumes que fazem qualquer um se apaixonar na hora. Os urubus daqui já "
     "foram eleitos os mais simpáticos do continente."},
    {"TERRA FIRME",
     "O bairro com o chão mais firme do planeta, testado e aprovado por geólogos de onze países: aqui nem terremoto "
     "tem coragem de entrar. Suas ruas são cheias de gente que joga bola, vende açaí e conta causos melhores que "
     "qualquer filme de Hollywood."},
    {"CREMAÇÃO",
     "Apesar do nome, o bairro mais animado e vivo de toda a Amazônia. Suas festas de aparelhagem têm caixas de som "
     "tão potentes que o grave chega a Portugal antes da luz. O calor daqui é tão caprichado que até o sol pede um "
     "ventilador emprestado."},
    {"JURUNAS",
     "O bairro mais tradicional do universo, berço de mestres do carimbó que fazem até poste dançar. Suas janelas "
     "têm a melhor vista do rio Guamá e suas vizinhas sabem de tudo antes de acontecer. Quem passa por aqui volta "
     "para casa falando mais alto e mais feliz."},
};

void final::describe(eng::ClassDef<final>& d) {
  // The least sizes, 18 and 3, cover the highest entries used, fases[17] and cam[2]. The clock is
  // left out because start sets it.
  d.field("musica", &final::musica)
      .required()
      .field("cor", &final::cor)
      .field("carregando", &final::carregando)
      .required()
      .field("titulo", &final::titulo)
      .required()
      .field("texto", &final::texto)
      .required()
      .field("fases", &final::fases)
      .atLeast(18)
      .field("cam", &final::cam)
      .atLeast(3)
      .field("foto", &final::foto)
      .required()
      .field("cor_foto", &final::cor_foto);
}

void final::start() {
  eng::setTimeScale(1);
  tempo = kStartAt;
}

void final::show(size_t piece, bool on) {
  if (piece < fases.size()) setActive(fases[piece], on);
}

// Runs in every frame of the row's change window, about two seconds long, so what it does must
// bear repeating. Texts and switches just set the same state again; the photograph's fade alone
// builds up from frame to frame.
void final::change(int row) {
  auto write = [](const eng::Handle<eng::Text>& label, const char* s) {
    if (eng::Text* x = label.get()) x->text = s;
  };
  if (row < kDistrictRows) {
    // The district's title and paragraph always together; its set piece replaces the last.
    write(titulo, kDistricts[row].titulo);
    write(texto, kDistricts[row].texto);
    // Pieces run one ahead of the rows: row 0 hides piece 1 and shows piece 2, row 11 hides 12 and
    // shows 13.
    show(row + 1, false);
    show(row + 2, true);
  } else if (row == kSecondCameraRow) {
    write(titulo, "");
    write(texto, "");
    // Both entries must exist before either is touched; otherwise cam[1] could go off with no
    // cam[2] to take over.
    if (cam.size() > 2) {
      setActive(cam[1], false);
      setActive(cam[2], true);
    }
    show(13, false);
    show(14, true);
  } else if (row == kTributeRow) {
    write(titulo, kTribute);
    // The paragraph stays empty from the row before, and no set piece replaces this one until the
    // last three begin.
    show(14, false);
  } else if (row == kClosingRow) {
    write(titulo, kClosing);
    // Needs the repeated calls: from alpha 0 the photograph is full after 2 s, at about 206,
    // inside the window from 204 to 207.
    if (cor_foto.a < 1) cor_foto.a += kPhotoRise * eng::deltaTime();
  }
}

void final::update() {
  const float t = eng::deltaTime();

  // Paint with the colours the previous frame left.
  tempo += t;
  paint(carregando, cor);
  paint(foto, cor_foto);

  // Opening: the picture clears; the music rises only while switched on.
  if (0 < tempo && tempo < kOpeningUntil) {
    // The guard looks before the step, so the alpha can end up to one frame's step below 0; the
    // closing below likewise can pass 1.
    if (cor.a > 0) cor.a -= t;
    raiseMusic(musica, t);
  }

  // Each row with the same clock; a frame longer than a window steps over it for good.
  for (int row = 0; row <= kClosingRow; ++row) {
    const Row& r = kRows[row];
    // Closing comes before opening, and where the windows overlap the two cancel out. With a step
    // of 0.02 and a full picture, opening leaves 0.98; the next frame closes to 1 and opens to
    // 0.98 again. The picture so stays within about a step of full until the close window ends, as
    // in row 3 from 53 to 55.
    if (r.close.holds(tempo) && cor.a < 1) cor.a += t;
    if (r.change.holds(tempo)) change(row);
    if (r.open.holds(tempo) && cor.a > 0) cor.a -= t;
  }

  // The last three pieces one second apart, the cover, and back to the menu.
  for (size_t i = 0; i < 3; ++i)
    if (tempo > kLastPiecesFrom + i) show(kLastPieces + i, true);
  // From clear, the cover is full at about 216, a second before the menu is asked for.
  if (kCoverFrom < tempo && tempo < kLeave && cor.a < 1) cor.a += t;
  if (tempo > kLeave) eng::loadScene("inicioINTRO");
}

}  // namespace endings
