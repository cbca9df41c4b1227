#pragma once
// What scene data may name that is made in code: meshes, pictures, sounds and musics, each
// with the function that makes it. The game fills the table at start-up; the loader checks
// the names in scene data against it, in every backend; the backends make what they draw
// and play from it, and hold none of it themselves.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Vertices (x y z nx ny nz each) and triangles of a mesh, sized so that an object's scale is
// its size in world units.
struct MeshData {
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
};

// Straight-alpha RGBA, 8 bits a channel, rows top to bottom.
struct PictureImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

enum class AssetKind : uint8_t { Mesh = 1, Picture = 2, Sound = 4, Music = 8 };
// "mesh", "picture", "sound", "music".
const char* assetKindName(AssetKind k);

class Assets {
 public:
  static Assets& instance();

  using MeshMaker = std::function<MeshData()>;
  // A picture is drawn in its own units and painted at a scale of them (0 < scale <= 1), so
  // that it can be painted for the size it is shown at.
  using PictureMaker = std::function<PictureImage(float scale)>;
  using SoundMaker = std::function<std::vector<float>(int rate)>;  // mono samples at rate

  // A later definition of a name replaces an earlier one.
  void addMesh(const std::string& name, MeshMaker make);
  void addPicture(const std::string& name, int width, int height, PictureMaker make);
  void addSound(const std::string& name, SoundMaker make);
  void addMusic(const std::string& name, SoundMaker make);

  bool has(AssetKind k, std::string_view name) const;
  // Every name of a kind, in the order they were added.
  const std::vector<std::string>& names(AssetKind k) const;

  // Makes the named thing; false for a name the table does not know.
  bool makeMesh(std::string_view name, MeshData& out) const;
  bool makePicture(std::string_view name, PictureImage& out, float scale = 1) const;
  // A picture's size at scale 1, in pixels; false for a name the table does not know.
  bool pictureSize(std::string_view name, int& width, int& height) const;
  // A sound or a music.
  bool makeAudio(std::string_view name, int rate, std::vector<float>& out) const;

 private:
  template <class Maker>
  struct Table {
    std::map<std::string, Maker, std::less<>> makers;
    std::vector<std::string> order;
    void add(const std::string& name, Maker m) {
      if (!makers.count(name)) order.push_back(name);
      makers[name] = std::move(m);
    }
  };
  Table<MeshMaker> meshes_;
  struct SizedPicture {
    int width = 0, height = 0;
    PictureMaker make;
  };
  Table<SizedPicture> pictures_;
  Table<SoundMaker> sounds_, musics_;
};

}  // namespace eng
