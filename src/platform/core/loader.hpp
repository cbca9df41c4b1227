#pragma once
// Scene data: JSON files under data/ describing objects, their components with editor-set
// field values, references by path, and templates. Every error names the file, the object
// and the field, and is thrown as a DataError.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "scene.hpp"

namespace eng {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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
  const std::string& dataDir() const { return dataDir_; }

  // Builds a scene from a document. vars are substituted into "${name}" texts of the
  // document, of the template it extends and of the files it includes.
  std::unique_ptr<Scene> build(const std::string& sceneName, const nlohmann::json& doc, const std::string& fileName,
                               const nlohmann::json& vars, uint64_t eligibleFrame, const VarsOrigin& origin = {});
  // Builds the scene stored in scenes/<name>.json.
  std::unique_ptr<Scene> buildFile(const std::string& sceneName, const std::string& relPath, const nlohmann::json& vars,
                                   uint64_t eligibleFrame);

 private:
  std::string dataDir_;
  std::map<std::string, nlohmann::json> cache_;
};

// Substitutes "${name}" in every text of j: a text that is exactly one "${name}" becomes the
// value itself (of any type), otherwise the value is pasted as text.
nlohmann::json substitute(const nlohmann::json& j, const nlohmann::json& vars, const std::string& fileName);

}  // namespace eng
