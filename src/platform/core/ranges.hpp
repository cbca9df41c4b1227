#pragma once
// Every number the engine itself reads from scene data, with the values it accepts: an
// object's own keys, the engine's components and the clip libraries, one row a field. A
// value outside its row is refused when the scene loads, in one line naming the file, the
// object and the field; without the rows a collider of no size or a body of no mass let the
// runner fall through the street for ever. The rules' own fields say their ranges where they
// are described (ClassDef::within).

#include <initializer_list>
#include <string_view>

namespace eng {

struct FieldRange {
  std::string_view owner;  // a component class, or kObjectKeys, kClip, kClipKey
  std::string_view field;
  double lo, hi;           // each number of the field (each of a vector's) lies in [lo, hi]
  bool magnitude = false;  // [lo, hi] bounds the size, either sign: a negative scale mirrors
};

// Owners that are not component classes.
inline constexpr std::string_view kObjectKeys = "object";
inline constexpr std::string_view kClip = "clip";
inline constexpr std::string_view kClipKey = "clip key";

// Positions: a street of a few thousand units, with room; past 1e5 a float's steps are
// centimetres and the contacts grow coarse.
inline constexpr double kFar = 1e5;
// Angles in degrees: ten turns either way.
inline constexpr double kTurns = 3600;
// Colour channels are kept unclamped (a fade may run past 0 or 1) and clamped when drawn.
inline constexpr double kChannel = 10;
// Seconds: an hour.
inline constexpr double kHour = 3600;

inline constexpr FieldRange kFieldRanges[] = {
    {kObjectKeys, "position", -kFar, kFar},
    {kObjectKeys, "rotation", -kTurns, kTurns},
    // No size (a collider that is a point, text divided by its scale) or a world's worth.
    {kObjectKeys, "scale", 1e-3, 1e4, true},
    {kObjectKeys, "quaternion", -1, 1},  // and of length 1

    {"MeshRenderer", "color", -kChannel, kChannel},
    {"Light", "intensity", 0, 100},
    {"Light", "color", -kChannel, kChannel},
    {"Light", "range", 0, kFar},
    {"Camera", "fieldOfView", 1, 179},
    {"Camera", "near", 1e-3, 1e3},
    {"Camera", "far", 1e-2, kFar},
    {"Camera", "background", -kChannel, kChannel},
    {"Camera", "fogStart", 0, kFar},
    {"Camera", "fogEnd", 0, kFar},
    // Particles live for seconds: a thousand a second is a dense cloud, and the most the
    // window draws.
    {"ParticleEmitter", "rate", 0, 1000},
    {"ParticleEmitter", "lifetime", 0, 60},
    {"ParticleEmitter", "speed", -100, 100},
    {"ParticleEmitter", "size", 0, 100},
    {"ParticleEmitter", "color", -kChannel, kChannel},
    {"AudioSource", "removeAfter", 0, kHour},
    {"AudioSource", "volume", 0, 1},
    // A body of no mass takes no force; one of a mountain's pushes everything.
    {"RigidBody", "mass", 1e-3, 1e6},
    // Units a second: faster, a body crosses a street's width in one physics step.
    {"RigidBody", "velocity", -1e3, 1e3},
    {"BoxCollider", "center", -kFar, kFar},
    {"BoxCollider", "size", 1e-3, kFar},
    {"CapsuleCollider", "center", -kFar, kFar},
    {"CapsuleCollider", "radius", 1e-3, 1e3},
    {"CapsuleCollider", "height", 0, 1e4},
    // Fractions of the parent's rect (a little outside it allowed), and reference pixels.
    {"UIRect", "anchorMin", -1, 2},
    {"UIRect", "anchorMax", -1, 2},
    {"UIRect", "pivot", -1, 2},
    {"UIRect", "position", -1e4, 1e4},
    {"UIRect", "size", -1e4, 1e4},
    {"UIRect", "order", -1000, 1000},
    {"Image", "color", -kChannel, kChannel},
    {"RawImage", "color", -kChannel, kChannel},
    {"Text", "color", -kChannel, kChannel},
    // In reference pixels: a text this size is already taller than the 720-pixel screen.
    {"Text", "fontSize", 0, 1000},
    // The size a text may shrink to so that it fits its box; 0 keeps its size.
    {"Text", "minFontSize", 0, 1000},
    {"Text", "outline", -kChannel, kChannel},

    // A clip of no length would hold its first pose for ever.
    {kClip, "length", 1e-3, kHour},
    {kClipKey, "t", 0, kHour},
    {kClipKey, "pos", -kFar, kFar},
    {kClipKey, "rot", -kTurns, kTurns},
    // A pose may shrink a part to nothing for a moment.
    {kClipKey, "scale", -1e4, 1e4},
};

// The row of a field; stops the program when there is none (a field added without its range).
const FieldRange& fieldRange(std::string_view owner, std::string_view field);

class Registry;
// Gives every numeric field of these registered classes (the engine's components) its row's
// range; stops the program when one has no row, or a row names no such field.
void applyFieldRanges(Registry& r, std::initializer_list<std::string_view> classes);

}  // namespace eng
