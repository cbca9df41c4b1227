#pragma once
// What the ending scenes share: the music's switch, making a sound copy, and the four cutscene
// directors' common timeline around their own action.

#include <string>

#include "platform/core/components.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/if_present.hpp"
#include "platform/core/ui.hpp"
#include "state/keys.hpp"

namespace endings {

using eng::addVolume;
using eng::paint;
using eng::setActive;
using eng::setVolume;
inline bool musicOn() { return eng::settings().getInt(keys::musica) == keys::kOn; }
inline bool musicOff() { return eng::settings().getInt(keys::musica) == keys::kOff; }
// One volume step per second up to full, only while music is switched on.
inline void raiseMusic(const eng::Handle<eng::AudioSource>& s, float t) {
  if (eng::AudioSource* a = s.get())
    if (a->volume() < 1 && musicOn()) a->setVolume(a->volume() + t);
}

// A copy of a sound template where the behaviour stands; the template plays itself.
inline void playCopy(const eng::Prefab& sound, const eng::Object& at) {
  if (sound) eng::instantiate(sound, at.position(), at.rotation());
}

// When each cutscene director reveals its scene, how fast, and when it covers and leaves.
struct Timeline {
  float revealUntil;  // the reveal runs from 1 s to this
  float revealRate;   // alpha per second
  float coverAfter;   // the cover and the music's fade out run from this
  float leaveAfter;   // the next scene is asked for from this
  bool mute;          // the music switched off holds the volume at 0 in every frame
};

// The steps of the timeline that follow a director's own action: reveal with the music
// rising, cover with it falling, leave for the next scene (none when empty), mute.
inline void runTimeline(const Timeline& tl, float tempo, eng::Color& cor, const eng::Handle<eng::AudioSource>& musica,
                        const std::string& next) {
  const float t = eng::deltaTime();
  constexpr float kRevealFrom = 1.0f;
  if (kRevealFrom < tempo && tempo < tl.revealUntil) {
    // Stops at or below 0, so the cover brings the picture back in about a second.
    if (cor.a > 0) cor.a -= tl.revealRate * t;
    raiseMusic(musica, t);
  }
  if (tempo > tl.coverAfter) {
    cor.a += t;
    addVolume(musica, -t);
  }
  if (tempo > tl.leaveAfter && !next.empty()) eng::loadScene(next);
  if (tl.mute && musicOff()) setVolume(musica, 0);
}

}  // namespace endings
