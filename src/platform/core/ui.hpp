#pragma once
// The UI model: rectangles anchored to their parent (the screen at the top), graphics
// (image, raw image, text) and buttons. Rect scale and rotation are the object's own local
// scale and z rotation.

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "color.hpp"
#include "object.hpp"

namespace eng {

// The screen layout is designed for this size and scaled to the actual window.
constexpr float kReferenceWidth = 1280.0f;
constexpr float kReferenceHeight = 720.0f;

class Scene;

class UIRect : public Component {
 public:
  static void describe(ClassDef<UIRect>& d);
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 position{0.0f};        // offset of the pivot from the anchor point, reference pixels
  glm::vec2 size{100.0f, 100.0f};  // added to the anchor span, reference pixels
  int order = 0;                   // drawing order among siblings; later draws on top
};

struct ScreenRect {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
};

class Image : public Graphic {
 public:
  static void describe(ClassDef<Image>& d);
  std::string sprite;  // a picture drawn in code; empty draws a plain rectangle
};

class RawImage : public Graphic {
 public:
  static void describe(ClassDef<RawImage>& d);
  Texture texture;
};

class Text : public Graphic {
 public:
  static void describe(ClassDef<Text>& d);
  std::string text;  // UTF-8
  float fontSize = 32.0f;
  std::string align = "center";  // "left", "center" or "right"
  bool bold = false;
  // Above 0: the label shrinks, down to this size, until it fits its box and keeps its own line
  // breaks (see text_layout.hpp).
  float minFontSize = 0;
  // A solid rim round the letters, for a label over the moving scene; alpha 0 for none (light
  // text then still gets a thin dark one). Its alpha follows the text's.
  Color outline{0, 0, 0, 0};
};

class Button : public Component {
 public:
  static void describe(ClassDef<Button>& d);
  Button() = default;
  // A copy has no listeners: they belong to the behaviours that bound them.
  Button(const Button& o) : Component(o), interactable(o.interactable) {}
  Button& operator=(const Button& o) {
    Component::operator=(o);
    interactable = o.interactable;
    listeners_.clear();
    hovered = pressed = false;
    return *this;
  }

  bool interactable = true;
  // Binds a handler of a component; it stops firing once that component is gone.
  template <class B>
  void addListener(B* receiver, void (B::*handler)()) {
    Handle<Component> h(receiver);
    listeners_.push_back([h, handler] {
      if (auto* c = h.get()) (static_cast<B*>(c)->*handler)();
    });
  }
  void addListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
  size_t listenerCount() const { return listeners_.size(); }
  // Fires the click listeners, as a press and release over the button does.
  void click();
  bool hovered = false;  // pointer over it, for drawing
  bool pressed = false;  // pointer went down on it and is still down

 private:
  std::vector<std::function<void()>> listeners_;
};

// The UI objects of a scene in drawing order: parents before their children, siblings by
// order, then by creation; an inactive object hides its subtree. The renderer draws in this
// order and the engine hit-tests in reverse, so what is drawn on top is what a tap reaches.
// The scene keeps the list and makes it again only once something it follows from has changed
// (an object's activity or parent, a UIRect attached to or destroyed on a live object, the
// order of a UIRect listed), so a frame that asks for it pays a check, not a walk of the whole
// scene, and allocates nothing. The list holds until the scene next changes.
const std::vector<Object*>& uiDrawOrder(const Scene& scene);

// What uiDrawOrder keeps for a scene between asks; the scene holds it.
struct UiOrderCache {
  std::vector<Object*> order;
  std::vector<int> keys;  // each listed object's UIRect order when the list was made
  struct Sibling {
    int order;
    uint32_t index;
    Object* object;
  };
  std::vector<Sibling> siblings;  // the walk's working list
  uint64_t hierarchyStamp = 0;    // Object::hierarchyStamp() when made
  uint64_t rectStamp = 0;         // Scene::uiRectStamp() when made; 0: never made
  uint64_t builds = 0;            // how many times it was made
};

}  // namespace eng
