#pragma once
// Engine components that the rules read and write and the backends draw and play.

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "color.hpp"
#include "object.hpp"

namespace eng {

// --- rendering

// A mesh built in code, named by the scene data ("box", "cylinder", "char_negao", ...).
class MeshRenderer : public Component {
 public:
  static void describe(ClassDef<MeshRenderer>& d);
  std::string mesh = "box";
  Color color{1, 1, 1, 1};  // the material's main colour
  // A picture on the surface: shown on a "quad", facing its -z side, under the colour.
  Texture picture;
  void setMaterial(const Material& m) {
    color = m.color;
    picture = m.picture;
  }
  Material material() const { return {color, picture}; }
};

class Light : public Component {
 public:
  static void describe(ClassDef<Light>& d);
  std::string type = "directional";  // "directional" or "point"
  float intensity = 1.0f;
  Color color{1, 1, 1, 1};
  float range = 10.0f;
};

class Camera : public Component {
 public:
  static void describe(ClassDef<Camera>& d);
  // Vertical, degrees, on a screen 16:9 or wider; a narrower one (4:3) keeps the width a 16:9
  // screen shows and sees more above and below instead.
  float fieldOfView = 60.0f;
  float nearPlane = 0.1f;
  float farPlane = 400.0f;
  Color background{0.5f, 0.7f, 0.9f, 1.0f};
  float fogStart = 60.0f;
  float fogEnd = 180.0f;
  // Drawn with its motion along its view smoothed over a few frames: for a camera that follows
  // something moving in steps. The rules see the camera where it is.
  bool smoothMotion = false;
  // What the camera follows (not its parent): drawn moved as the smoothed camera is, so it
  // keeps its place on the screen while the world scrolls smoothly past.
  Handle<Object> subject;
};

class ParticleEmitter : public Component {
 public:
  static void describe(ClassDef<ParticleEmitter>& d);
  bool emitting = true;
  float rate = 30.0f;  // particles per second
  float lifetime = 0.6f;
  float speed = 1.0f;
  float size = 0.25f;
  Color color{0.8f, 0.7f, 0.55f, 0.8f};
};

// --- audio

// A sound source. The clip names a sound synthesised by the backend.
class AudioSource : public Component {
 public:
  static void describe(ClassDef<AudioSource>& d);
  std::string clip;
  bool loop = false;
  bool playOnAwake = false;
  // Removes the source's object this many seconds after it starts, for sound templates;
  // 0 keeps it.
  float removeAfter = 0.0f;

  float volume() const { return volume_; }
  // The audio interface keeps the volume within 0..1.
  void setVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
  void play();
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  // Incremented on every play, so a backend can tell a restart from a continuing sound.
  uint32_t playCount() const { return playCount_; }

  float age = 0.0f;  // seconds since it last started playing

 private:
  friend class Engine;
  float volume_ = 1.0f;
  bool playing_ = false;
  uint32_t playCount_ = 0;
};

// --- animation

struct Keyframe {
  float time = 0;
  glm::vec3 position{0.0f};
  glm::vec3 euler{0.0f};  // degrees
  glm::vec3 scale{1.0f};
};

struct Track {
  std::string part;  // child path relative to the animated object; "" for the object itself
  bool hasPosition = false, hasRotation = false, hasScale = false;
  std::vector<Keyframe> keys;
};

struct Clip {
  std::string name;
  float length = 1.0f;
  bool loop = true;
  std::vector<Track> tracks;
};

// A clip library by clip name, as read from its file: never changed once made, so every
// animation of the library shares one.
using ClipLibrary = std::map<std::string, Clip, std::less<>>;

// Named clips posing an object's parts. Play starts a clip at once; crossFade blends over
// kDefaultFade. A disabled animation keeps the pose it last gave.
class Animation : public Component {
 public:
  static void describe(ClassDef<Animation>& d);
  static constexpr float kDefaultFade = 0.3f;

  std::string library;  // clip library file under data/animations, loaded when attached
  std::string defaultClip;

  void play(const std::string& clip);
  void crossFade(const std::string& clip, float fade = kDefaultFade);
  const std::string& current() const { return current_; }
  bool hasClip(const std::string& clip) const { return find(clip) != nullptr; }
  // The clip of that name, or null.
  const Clip* find(std::string_view clip) const;
  // The clips it can play, shared with the other animations of the library.
  const std::shared_ptr<const ClipLibrary>& clips() const { return clips_; }
  void setClips(std::shared_ptr<const ClipLibrary> library);
  // Adds (or replaces) one clip: the animation's library becomes its own first.
  void addClip(Clip clip);
  // Whether the object has the part a track names ("" is the object itself).
  bool hasPart(const std::string& part) const;
  void advance(float dt);

 private:
  std::shared_ptr<const ClipLibrary> clips_;
  void apply();
  // The clip shown and the parts its tracks pose, found by path on the first frame of a clip
  // (and again while a part is missing), not on every frame. A copy finds its own.
  struct Resolved {
    Resolved() = default;
    // With room for the library's longest clip, so that finding the parts allocates nothing.
    Resolved(const Resolved& o) : room(o.room) {
      parts.reserve(room);
      turns.reserve(room);
    }
    // A kept copy made again finds its parts again, as a new copy does.
    Resolved& operator=(const Resolved& o) {
      clip = nullptr;
      parts.clear();
      turns.clear();
      room = o.room;
      return *this;
    }
    size_t room = 0;  // tracks of the library's longest clip
    const Clip* clip = nullptr;
    std::vector<Handle<Object>> parts;
    // Per track, the last pose's angles and their rotation: a part held still is not turned
    // into a quaternion again every frame.
    struct Turn {
      bool known = false;
      glm::vec3 euler{0.0f};
      glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::vector<Turn> turns;
  };
  Resolved resolved_;
  std::string current_, previous_;
  float time_ = 0, previousTime_ = 0, fade_ = 0, fadeLength_ = 0;
};

}  // namespace eng
