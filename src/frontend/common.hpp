#pragma once
// What the front end's screens share: raising the music, the click that plays only while
// sound effects are on, the logo screens' fade, and the turntable's facings
// (the character select and the keyboard turntable must swing alike).

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/components.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/if_present.hpp"
#include "platform/core/ui.hpp"
#include "state/catalogue.hpp"
#include "state/keys.hpp"

namespace frontend {

using eng::addVolume;
using eng::paint;
using eng::setVolume;
// Music fades in by one volume step per second, up to full, only while music is switched on.
inline void raiseMusic(const eng::Handle<eng::AudioSource>& s, float t) {
  if (eng::AudioSource* a = s.get())
    if (a->volume() < 1 && eng::settings().getInt(keys::musica) == keys::kOn) a->setVolume(a->volume() + t);
}
inline bool musicSwitchedOff() { return eng::settings().getInt(keys::musica) == keys::kOff; }

// A button's click, heard only while sound effects are switched on.
inline void playClick(const eng::Handle<eng::AudioSource>& click) {
  if (eng::settings().getInt(keys::som) != keys::kOn) return;
  if (eng::AudioSource* a = click.get()) a->play();
}

// The icon of a switch as shown: texturas[1] on, texturas[0] off; any other value leaves the
// icon alone.
inline void showSwitch(int shown, const eng::Handle<eng::RawImage>& img, const std::vector<eng::Texture>& texturas) {
  eng::RawImage* r = img.get();
  if (!r || texturas.size() < 2) return;
  if (shown == keys::kOn) r->texture = texturas[1];
  if (shown == keys::kOff) r->texture = texturas[0];
}

// A switch pressed: off when it showed on, on otherwise.
inline int toggled(int shown) { return shown == keys::kOn ? keys::kOff : keys::kOn; }

// The opening logo and the notice: fade in at smoth per second until opaque, hold for
// duracao, then fade out for good. tempo counts the hold and is 0 until the first opaque
// frame, so the fade-in cannot start again once the hold has begun.
inline void fadeLogo(eng::Color& cor, float& tempo, float smoth, float duracao, float t) {
  if (cor.a < 1 && tempo == 0) cor.a += smoth * t;
  if (cor.a >= 1) tempo += t;
  // No clamping: the pictures stay transparent however far the alpha falls.
  if (tempo > duracao) cor.a -= smoth * t;
}

// The facing of the turntable for character 1..4, in world axes; false for any other number.
inline bool facing(int personagem, glm::vec3& out) {
  static const glm::vec3 kFacing[catalogue::kCharacters] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
  if (!catalogue::isCharacter(personagem)) return false;
  out = kFacing[personagem - 1];
  return true;
}

// One frame of the turntable's swing toward the character's facing: the facing is added to
// the current forward axis, so the table turns fast when far off and eases in as it comes round.
inline void swingTurntable(eng::Object& chao, int personagem) {
  constexpr float kSwing = 2.0f;  // share of the facing added per second
  glm::vec3 d;
  if (!facing(personagem, d)) return;
  chao.setForward(chao.forward() + d * kSwing * eng::deltaTime());
}

}  // namespace frontend
