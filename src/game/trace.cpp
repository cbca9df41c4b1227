#include "game/trace.hpp"

#include <nlohmann/json.hpp>

#include "state/state.hpp"

namespace game {

namespace {
struct ToJson : state::FieldVisitor {
  nlohmann::ordered_json& j;
  explicit ToJson(nlohmann::ordered_json& out) : j(out) {}
  void visit(const char* n, bool v) override { j[n] = v; }
  void visit(const char* n, int v) override { j[n] = v; }
  void visit(const char* n, float v) override { j[n] = v; }
  void visit(const char* n, const glm::vec3& v) override { j[n] = {v.x, v.y, v.z}; }
  void visit(const char* n, const std::string& v) override { j[n] = v; }
};
}  // namespace

std::string traceLine(eng::Engine& e) {
  nlohmann::ordered_json j;
  j["frame"] = e.frameCount();
  j["scene"] = e.scene().name();
  j["dt"] = e.deltaTime();
  j["timeScale"] = e.timeScale();
  if (e.loadRequestedThisFrame().empty())
    j["load"] = nullptr;
  else
    j["load"] = e.loadRequestedThisFrame();
  ToJson v(j);
  state::visitAll(v);
  return j.dump();
}

TraceWriter::TraceWriter(const std::string& path) { out_ = std::fopen(path.c_str(), "w"); }

TraceWriter::~TraceWriter() {
  if (out_) std::fclose(out_);
}

void TraceWriter::write(eng::Engine& e) {
  if (!out_) return;
  std::string line = traceLine(e);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), out_);
}

}  // namespace game
