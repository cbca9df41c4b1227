// The autoplayer on the screens before a level: it waits out the opening screens, presses
// start, picks its character with the arrows and select, and on the level select presses the
// first open level not yet won (or, with every open level won, the first with fewer than three
// stars). Only buttons a person could press, once their screen has opened.

#include "bot/autoplayer.hpp"
#include "bot/fields.hpp"
#include "platform/core/components.hpp"
#include "platform/core/engine.hpp"
#include "state/catalogue.hpp"
#include "state/keys.hpp"

namespace bot {

namespace {
// A person takes a moment between presses; a press that was not taken is tried again.
constexpr double kBetweenClicks = 1.0 / 3;  // seconds of play, at any frame rate
// Stored progress of a level: 1 open, 2..4 won with 1..3 stars.
constexpr int kOpen = keys::kOpen, kThreeStars = keys::kWonThreeStars;

// The active behaviour of that class in the scene, or null.
eng::Component* screenOf(eng::Engine& e, const char* type) {
  for (auto& o : e.scene().objects())
    if (o->activeInHierarchy())
      if (eng::Component* c = findComponent(*o, type)) return c;
  return nullptr;
}

template <class T>
T valueOf(eng::Component& c, const Field& field, T otherwise) {
  const T* v = fieldOf<T>(c, field);
  return v ? *v : otherwise;
}

// The character the select screen shows, read off its face display as a person reads it:
// 1..4, or 0 while it shows none of the four faces.
int shownCharacter(eng::Component& select) {
  auto* display = dynamic_cast<eng::MeshRenderer*>(referenceOf(select, kSelectFace));
  if (!display) return 0;
  const Field* faces[catalogue::kCharacters] = {&kSelectFaceNegao, &kSelectFaceDoida, &kSelectFaceBiba,
                                                &kSelectFaceMalaco};
  for (int n = 0; n < catalogue::kCharacters; ++n)
    if (const auto* m = fieldOf<eng::Material>(select, *faces[n]); m && *m == display->material()) return n + 1;
  return 0;
}

}  // namespace

void Autoplayer::clickField(eng::Engine& e, eng::Component& screen, const Field& field) {
  if (e.playedSeconds() - lastClick_ < kBetweenClicks) return;
  eng::Component* b = referenceOf(screen, field);
  if (!b || !b->ownerPtr() || !b->object().activeInHierarchy()) return;
  e.queueClick(b->object().path());
  lastClick_ = e.playedSeconds();
}

bool Autoplayer::playMenus(eng::Engine& e) {
  // A press that the screen no longer takes (start pressed again while the menu leaves) does
  // nothing: the screens' handlers ignore it.
  if (eng::Component* menu = screenOf(e, kMenuClass)) {
    // Start once the cover has gone, as the menu opens to a person.
    const eng::Color* cover = fieldOf<eng::Color>(*menu, kMenuCover);
    if (cover && cover->a <= 0) clickField(e, *menu, kMenuStart);
    return true;
  }
  if (eng::Component* select = screenOf(e, kCharacterSelectClass)) {
    if (valueOf<float>(*select, kSelectClock, 0.0f) <= 1) return true;
    int shown = shownCharacter(*select);
    if (shown) clickField(e, *select, shown == character_ ? kSelectPick : kSelectNext);
    return true;
  }
  if (eng::Component* levels = screenOf(e, kLevelSelectClass)) {
    if (valueOf<float>(*levels, kLevelsClock, 0.0f) <= 1) return true;
    // The first open level not won; failing that, the first won with fewer than three stars.
    eng::Component* open = nullptr;
    eng::Component* better = nullptr;
    bool chosen = false;
    for (auto& o : e.scene().objects()) {
      if (!o->activeInHierarchy()) continue;
      eng::Component* b = findComponent(*o, kLevelButtonClass);
      if (!b) continue;
      if (valueOf<bool>(*b, kLevelChosen, false)) chosen = true;
      if (valueOf<bool>(*b, kLevelLocked, true)) continue;
      const std::string* key = fieldOf<std::string>(*b, kLevelKey);
      int stored = key ? e.settings().getInt(*key) : 0;
      if (!open && stored == kOpen) open = b;
      if (!better && stored > kOpen && stored < kThreeStars) better = b;
    }
    if (eng::Component* pick = open ? open : better; pick && !chosen) clickField(e, *pick, kLevelPress);
    return true;
  }
  return false;
}

}  // namespace bot
