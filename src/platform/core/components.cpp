/*
 * Gives the engine's components the field names that scene data uses, and implements those that
 * act: sounds that restart, clips that pose an object's parts, buttons that fire listeners. Each
 * describe binds data names to members, and registerEngineComponents puts the classes into the
 * registry before their field ranges are applied. For animation, play and crossFade choose the
 * clip and reset the clocks; advance then moves the clocks and has apply write the pose. The clip
 * and parts found are cached in resolved_, where a null clip means they must be looked up again.
 */
#include "components.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "physics.hpp"
#include "ranges.hpp"
#include "ui.hpp"

namespace eng {

void MeshRenderer::describe(ClassDef<MeshRenderer>& d) {
  d.field("mesh", &MeshRenderer::mesh)
      .names(AssetKind::Mesh)
      .field("color", &MeshRenderer::color)
      .field("picture", &MeshRenderer::picture);
}

void Light::describe(ClassDef<Light>& d) {
  // "type" in scene data names a component's class, so the light's kind has its own name.
  d.field("lightType", &Light::type)
      .field("intensity", &Light::intensity)
      .field("color", &Light::color)
      .field("range", &Light::range);
}

// The strings are what scene data is written in, apart from the member names: "near" fills
// nearPlane and "far" fills farPlane. Renaming a member is harmless to the data; renaming a string
// is not.
void Camera::describe(ClassDef<Camera>& d) {
  d.field("fieldOfView", &Camera::fieldOfView)
      .field("near", &Camera::nearPlane)
      .field("far", &Camera::farPlane)
      .field("background", &Camera::background)
      .field("fogStart", &Camera::fogStart)
      .field("fogEnd", &Camera::fogEnd)
      .field("smoothMotion", &Camera::smoothMotion)
      .field("subject", &Camera::subject);
}

void ParticleEmitter::describe(ClassDef<ParticleEmitter>& d) {
  d.field("emitting", &ParticleEmitter::emitting)
      .field("rate", &ParticleEmitter::rate)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("speed", &ParticleEmitter::speed)
      .field("size", &ParticleEmitter::size)
      .field("color", &ParticleEmitter::color);
}

// The clip may name a sound or a piece of music, hence the two kinds. The volume is bound to the
// member itself, so a described value does not pass through setVolume and its clamp.
void AudioSource::describe(ClassDef<AudioSource>& d) {
  d.field("clip", &AudioSource::clip)
      .names(AssetKind::Sound)
      .names(AssetKind::Music)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("removeAfter", &AudioSource::removeAfter)
      .field("volume", &AudioSource::volume_);
}

// A source already playing starts over: playing_ does not change then, and only the count shows
// the restart.
void AudioSource::play() {
  playing_ = true;
  age = 0;
  ++playCount_;
}

void Animation::describe(ClassDef<Animation>& d) {
  d.field("library", &Animation::library).field("defaultClip", &Animation::defaultClip);
}

void Animation::play(const std::string& clip) {
  if (!hasClip(clip)) {
    // The clocks and resolved_ stay as they are, so a clip already being shown goes on moving
    // under the new name.
    current_ = clip;  // remembered so that rules and tests can see what was asked
    return;
  }
  // A clip that does not loop and has reached its end is not restarted either. During a fade the
  // test fails, so play cuts the fade short and starts the clip from 0.
  if (clip == current_ && fadeLength_ == 0) return;  // asking every frame keeps it going
  current_ = clip;
  resolved_.clip = nullptr;
  time_ = 0;
  fade_ = fadeLength_ = 0;
  previous_.clear();
}

// Blends two clips at most: a fade begun during another leaves from the clip that was coming in,
// taken at full weight, and drops the older one. The name is not checked; with an unknown one
// apply returns early and the parts keep their last pose.
void Animation::crossFade(const std::string& clip, float fade) {
  if (clip == current_) return;  // already showing (or fading to) it
  previous_ = current_;
  // The clip being left keeps its own clock, so it goes on moving while it fades out.
  previousTime_ = time_;
  current_ = clip;
  resolved_.clip = nullptr;
  time_ = 0;
  fadeLength_ = fade;
  fade_ = 0;
}

const Clip* Animation::find(std::string_view clip) const {
  if (!clips_) return nullptr;
  auto it = clips_->find(clip);
  return it == clips_->end() ? nullptr : &it->second;
}

// The cached clip points into the old library, which may be freed here, so it must be forgotten
// before the next apply. The current name and its clock stay: a clip of that name in the new
// library goes on from the same time.
void Animation::setClips(std::shared_ptr<const ClipLibrary> library) {
  clips_ = std::move(library);
  resolved_.clip = nullptr;
  resolved_.room = 0;
  if (clips_)
    for (auto& [name, c] : *clips_) resolved_.room = std::max(resolved_.room, c.tracks.size());
}

// The library is shared and constant, so it is copied and the copy changed; other animations
// holding the old one do not see the new clip.
void Animation::addClip(Clip clip) {
  auto own = clips_ ? std::make_shared<ClipLibrary>(*clips_) : std::make_shared<ClipLibrary>();
  // A copy, so that the stored clip keeps its name as well as the map's key.
  std::string name = clip.name;
  (*own)[std::move(name)] = std::move(clip);
  setClips(std::move(own));  // the clip shown may be the one replaced
}

namespace {
// The keys must be in order of time. Before the first key and after the last, that key's pose
// holds; between two the pose is linear: with keys at 0 and 0.5, time 0.2 gives u = 0.4. Two keys
// at one time make a jump.
Keyframe sample(const Track& t, float time) {
  if (t.keys.empty()) return {};
  if (time <= t.keys.front().time) return t.keys.front();
  for (size_t i = 1; i < t.keys.size(); ++i) {
    const Keyframe& a = t.keys[i - 1];
    const Keyframe& b = t.keys[i];
    if (time <= b.time) {
      float u = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1.0f;
      Keyframe k;
      k.time = time;
      k.position = glm::mix(a.position, b.position, u);
      // Angles mix as plain numbers, not the short way round: halfway from 350 to 10 is 180.
      k.euler = glm::mix(a.euler, b.euler, u);
      k.scale = glm::mix(a.scale, b.scale, u);
      return k;
    }
  }
  return t.keys.back();
}

// With a length of 2, a time of 5 becomes 1 in a looping clip and stays at 2 in one that does not
// loop.
float clipTime(const Clip& c, float t) {
  if (c.length <= 0) return 0;
  return c.loop ? std::fmod(t, c.length) : std::min(t, c.length);
}

// Goes down one child per step: "arm/hand" asks for "arm", then for "hand" from position 4. An
// empty path gives the root; a missing child ends the walk with null.
Object* partOf(Object& root, std::string_view path) {
  Object* cur = &root;
  size_t pos = 0;
  while (cur && pos < path.size()) {
    size_t next = path.find('/', pos);
    cur = cur->child(path.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos));
    pos = next == std::string_view::npos ? path.size() : next + 1;
  }
  return cur;
}
}  // namespace

bool Animation::hasPart(const std::string& part) const { return partOf(object(), part) != nullptr; }

void Animation::advance(float dt) {
  time_ += dt;
  previousTime_ += dt;
  if (fadeLength_ > 0) {
    fade_ += dt;
    // The fade ends before apply runs, so this frame already shows the new clip alone.
    if (fade_ >= fadeLength_) {
      fadeLength_ = 0;
      previous_.clear();
    }
  }
  apply();
}

void Animation::apply() {
  if (!resolved_.clip) {
    const Clip* cur = find(current_);
    if (!cur) return;
    resolved_.clip = cur;
    resolved_.parts.assign(cur->tracks.size(), Handle<Object>());
    resolved_.turns.assign(cur->tracks.size(), Resolved::Turn());
  }
  const Clip& clip = *resolved_.clip;
  const Clip* prev = previous_.empty() ? nullptr : find(previous_);
  // The weight of the new clip: 0.075 seconds into a fade of 0.3 it is 0.25, leaving three
  // quarters to the old pose.
  float w = (prev && fadeLength_ > 0) ? std::clamp(fade_ / fadeLength_, 0.0f, 1.0f) : 1.0f;
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const Track& t = clip.tracks[i];
    Object* part = resolved_.parts[i].get();
    if (!part) {
      part = partOf(object(), t.part);
      // A missing part skips its track only, and is looked for again at the next apply.
      if (!part) continue;
      resolved_.parts[i] = part;
    }
    Keyframe k = sample(t, clipTime(clip, time_));
    if (w < 1.0f) {
      // Blend from the pose of the same part in the clip being left.
      for (const Track& pt : prev->tracks) {
        // Tracks are matched by part path, not by index, as the two clips may list them
        // differently. A part the old clip lacks takes the new pose at full weight.
        if (pt.part != t.part) continue;
        Keyframe pk = sample(pt, clipTime(*prev, previousTime_));
        k.position = glm::mix(pk.position, k.position, w);
        k.euler = glm::mix(pk.euler, k.euler, w);
        k.scale = glm::mix(pk.scale, k.scale, w);
      }
    }
    if (t.hasPosition) part->setLocalPosition(k.position);
    if (t.hasRotation) {
      Resolved::Turn& turn = resolved_.turns[i];
      // Comparing bytes reuses the rotation only for identical angles; 0 and -0 count as
      // different, which costs just one more conversion.
      if (!turn.known || std::memcmp(&turn.euler, &k.euler, sizeof k.euler) != 0)
        turn = {true, k.euler, eulerToQuat(k.euler)};
      part->setLocalRotation(turn.rotation);  // as setLocalEulerAngles(k.euler) would
    }
    if (t.hasScale) part->setLocalScale(k.scale);
  }
}

void RigidBody::describe(ClassDef<RigidBody>& d) {
  d.field("mass", &RigidBody::mass)
      .field("useGravity", &RigidBody::useGravity)
      .field("isKinematic", &RigidBody::isKinematic)
      .field("verticalOnly", &RigidBody::verticalOnly)
      .field("velocity", &RigidBody::velocity);
}

void BoxCollider::describe(ClassDef<BoxCollider>& d) {
  d.field("isTrigger", &BoxCollider::isTrigger).field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

void CapsuleCollider::describe(ClassDef<CapsuleCollider>& d) {
  d.field("isTrigger", &CapsuleCollider::isTrigger)
      .field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height);
}

void UIRect::describe(ClassDef<UIRect>& d) {
  d.field("anchorMin", &UIRect::anchorMin)
      .field("anchorMax", &UIRect::anchorMax)
      .field("pivot", &UIRect::pivot)
      .field("position", &UIRect::position)
      .field("size", &UIRect::size)
      .field("order", &UIRect::order);
}

void Image::describe(ClassDef<Image>& d) {
  d.field("color", &Image::color)
      .field("raycastTarget", &Image::raycastTarget)
      .field("sprite", &Image::sprite)
      .names(AssetKind::Picture);
}

void RawImage::describe(ClassDef<RawImage>& d) {
  d.field("color", &RawImage::color)
      .field("raycastTarget", &RawImage::raycastTarget)
      .field("texture", &RawImage::texture);
}

void Text::describe(ClassDef<Text>& d) {
  d.field("color", &Text::color)
      .field("raycastTarget", &Text::raycastTarget)
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("align", &Text::align)
      .field("bold", &Text::bold)
      .field("minFontSize", &Text::minFontSize)
      .field("outline", &Text::outline);
}

void Button::describe(ClassDef<Button>& d) { d.field("interactable", &Button::interactable); }

// The flags are read once, so a listener that disables the button does not stop the remaining
// listeners of this click.
void Button::click() {
  if (!interactable || !enabled) return;
  // A listener may bind further listeners; fire the ones bound when the click happened.
  auto now = listeners_;
  for (auto& f : now) f();
}

void registerEngineComponents() {
  auto& r = Registry::instance();
  r.declare<Graphic>("Graphic");
  r.declare<Collider>("Collider");
  r.define<MeshRenderer>("MeshRenderer");
  r.define<Light>("Light");
  r.define<Camera>("Camera");
  r.define<ParticleEmitter>("ParticleEmitter");
  r.define<AudioSource>("AudioSource");
  r.define<Animation>("Animation");
  r.define<RigidBody>("RigidBody");
  r.define<BoxCollider>("BoxCollider");
  r.define<CapsuleCollider>("CapsuleCollider");
  r.define<UIRect>("UIRect");
  r.define<Image>("Image");
  r.define<RawImage>("RawImage");
  r.define<Text>("Text");
  r.define<Button>("Button");
  // Runs after the definitions and repeats their names, so a component defined above belongs in
  // this list too. Graphic and Collider, only declared, are not in it.
  applyFieldRanges(r, {"MeshRenderer", "Light", "Camera", "ParticleEmitter", "AudioSource", "Animation", "RigidBody",
                       "BoxCollider", "CapsuleCollider", "UIRect", "Image", "RawImage", "Text", "Button"});
}

}  // namespace eng
