#pragma once
// Scene data: JSON files under data/ describing objects, their components with editor-set
// field values, references by path, and templates. Every error names the file, the object
// and the field, and is thrown as a DataError. What a file can make the loader do is bounded:
// its nesting, how deep templates use templates and objects nest, and how much one scene
// holds, so that no data file can exhaust the stack or the memory.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "datafile.hpp"
#include "scene.hpp"

namespace eng {

// The bounds below are about ten times what the game's own scenes reach.
// A template may use templates (in "use", in a Prefab field, in its parts) this deep; the
// game's deepest chain is 3 (a district's view of segments of props).
inline constexpr int kMaxTemplateDepth = 32;
// Objects nest at most this deep in a scene, template copies included, since transforms and
// copies walk the hierarchy by recursion; the game's deepest is 6.
inline constexpr int kMaxObjectDepth = 64;
// Components on one object, its template's included: the engine and the rules walk an
// object's components; the game's most is 5.
inline constexpr size_t kMaxComponentsPerObject = 64;
// Objects in one scene, template parts included; the game's biggest scene has about 6,400.
inline constexpr size_t kMaxSceneObjects = 100'000;
// Values one scene may be made of: every JSON value of its files after substitution, each
// template copy counted whole, texts by their length. It bounds what copies of copies can
// build and what "${name}" can paste; the game's biggest scene is made of about 130,000.
inline constexpr size_t kMaxSceneValues = 4'000'000;

// Where some of a build's variables were written (the level table's row), so that a bad value
// substituted from one of them is reported there, naming the variable, rather than in the file
// it was substituted into.
struct VarsOrigin {
  std::string where;            // "data/levels.json: level 2, AUGUSTO MONTENEGRO"
  std::set<std::string> names;  // the variables written there
};

class SceneLoader {
 public:
  explicit SceneLoader(std::string dataDir) : dataDir_(std::move(dataDir)) {}

  // Reads and parses a data file (relative to the data directory), cached.
  const nlohmann::json& file(const std::string& relPath);
  // How a file read by file() is made: its values (as the scene's bound counts them) and
  // whether a text of it holds a "${", worked out once while the file is kept.
  struct Shape {
    size_t values = 0;
    bool placeholders = false;
  };
  const Shape& shapeOf(const std::string& relPath);
  const std::string& dataDir() const { return dataDir_; }

  // Builds a scene from a document. vars are substituted into "${name}" texts of the
  // document, of the template it extends and of the files it includes.
  std::unique_ptr<Scene> build(const std::string& sceneName, const nlohmann::json& doc, const std::string& fileName,
                               const nlohmann::json& vars, uint64_t eligibleFrame, const VarsOrigin& origin = {});
  // Builds the scene stored in scenes/<name>.json.
  std::unique_ptr<Scene> buildFile(const std::string& sceneName, const std::string& relPath, const nlohmann::json& vars,
                                   uint64_t eligibleFrame);

 private:
  // relPath: the document's name under the data directory, when it is a file there.
  std::unique_ptr<Scene> build(const std::string& sceneName, const nlohmann::json& doc, const std::string& fileName,
                               const std::string& relPath, const nlohmann::json& vars, uint64_t eligibleFrame,
                               const VarsOrigin& origin);
  // Keeps the files read since the previous build ended and lets the others go: after a build
  // (the next scene is most often the same again, a level restarted), and before the build of
  // a scene other than the last one built (whose files the caller may have read already); a
  // build that ended starts the count again.
  void releaseUnused(bool buildEnded);
  std::string lastScene_;
  std::string dataDir_;
  std::map<std::string, nlohmann::json> cache_;
  std::map<std::string, Shape> shapes_;
  std::set<std::string> used_;
};

}  // namespace eng
