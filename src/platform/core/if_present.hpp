#pragma once
// What a behaviour does to a reference it keeps, done only when the target is there: a
// reference that reads as absent (a destroyed object, a field the scene data left out) is
// passed over, as the rules ask of their optional references.

#include "components.hpp"
#include "ui.hpp"

namespace eng {

// The graphic's colour, as given.
template <class G>
void paint(const Handle<G>& g, const Color& c) {
  if (G* p = g.get()) p->color = c;
}

inline void setActive(const Handle<Object>& o, bool on) {
  if (Object* p = o.get()) p->setActive(on);
}

// The audio source keeps its volume within 0..1 itself.
inline void addVolume(const Handle<AudioSource>& s, float dv) {
  if (AudioSource* a = s.get()) a->setVolume(a->volume() + dv);
}
inline void setVolume(const Handle<AudioSource>& s, float v) {
  if (AudioSource* a = s.get()) a->setVolume(v);
}

}  // namespace eng
