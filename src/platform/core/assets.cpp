/*
 * Keeps the table of things made in code: makers are registered under a name, one table a kind,
 * and run anew at each request. No result is kept here, so a caller that needs one twice must
 * store it, as the mixer does with its clips. The table has no lock, and the mixer may read it
 * from its music threads, so names must not be added while one of those runs.
 */
#include "assets.hpp"

#include <algorithm>

namespace eng {

const char* assetKindName(AssetKind k) {
  switch (k) {
    case AssetKind::Mesh:
      return "mesh";
    case AssetKind::Picture:
      return "picture";
    case AssetKind::Sound:
      return "sound";
    case AssetKind::Music:
      return "music";
  }
  return "asset";
}

// Built at the first call, which the language makes safe even when several threads arrive
// together.
Assets& Assets::instance() {
  static Assets a;
  return a;
}

void Assets::addMesh(const std::string& name, MeshMaker make) { meshes_.add(name, std::move(make)); }
// Adding a name again replaces its size and maker together but keeps its first place in the order.
void Assets::addPicture(const std::string& name, int width, int height, PictureMaker make) {
  pictures_.add(name, {width, height, std::move(make)});
}
void Assets::addSound(const std::string& name, SoundMaker make) { sounds_.add(name, std::move(make)); }
void Assets::addMusic(const std::string& name, SoundMaker make) { musics_.add(name, std::move(make)); }

bool Assets::has(AssetKind k, std::string_view name) const {
  switch (k) {
    case AssetKind::Mesh:
      return meshes_.makers.count(name) > 0;
    case AssetKind::Picture:
      return pictures_.makers.count(name) > 0;
    case AssetKind::Sound:
      return sounds_.makers.count(name) > 0;
    case AssetKind::Music:
      return musics_.makers.count(name) > 0;
  }
  return false;
}

const std::vector<std::string>& Assets::names(AssetKind k) const {
  switch (k) {
    case AssetKind::Mesh:
      return meshes_.order;
    case AssetKind::Picture:
      return pictures_.order;
    case AssetKind::Sound:
      return sounds_.order;
    case AssetKind::Music:
      return musics_.order;
  }
  // Reached only by a value that is no single kind, such as Mesh and Picture combined to 3.
  return meshes_.order;
}

// For an unknown name out is left as it was, so the result must be checked before out is used.
bool Assets::makeMesh(std::string_view name, MeshData& out) const {
  auto it = meshes_.makers.find(name);
  if (it == meshes_.makers.end()) return false;
  out = it->second();
  return true;
}

bool Assets::makePicture(std::string_view name, PictureImage& out, float scale) const {
  auto it = pictures_.makers.find(name);
  if (it == pictures_.makers.end()) return false;
  // Keeps the maker within its promised range: a scale of 2 paints at 1, and 0 paints at 0.001.
  out = it->second.make(std::clamp(scale, 1e-3f, 1.0f));
  return true;
}

bool Assets::pictureSize(std::string_view name, int& width, int& height) const {
  auto it = pictures_.makers.find(name);
  if (it == pictures_.makers.end()) return false;
  width = it->second.width, height = it->second.height;
  return true;
}

bool Assets::makeAudio(std::string_view name, int rate, std::vector<float>& out) const {
  // Sounds are searched first, so a name present in both tables gives the sound.
  for (const auto* t : {&sounds_, &musics_})
    if (auto it = t->makers.find(name); it != t->makers.end()) {
      out = it->second(rate);
      return true;
    }
  return false;
}

}  // namespace eng
