#include "game/trace.hpp"

#include <cerrno>
#include <cstring>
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

TraceWriter::TraceWriter(const std::string& path) {
  out_ = std::fopen(path.c_str(), "w");
  if (!out_) error_ = std::strerror(errno);
}

TraceWriter::~TraceWriter() { close(); }

void TraceWriter::write(eng::Engine& e) {
  if (!out_ || !ok()) return;
  std::string line = traceLine(e);
  line += '\n';
  if (std::fwrite(line.data(), 1, line.size(), out_) != line.size()) error_ = std::strerror(errno);
}

bool TraceWriter::close() {
  if (!out_) return error_.empty();
  if (std::fclose(out_) != 0 && error_.empty()) error_ = std::strerror(errno);
  out_ = nullptr;
  return error_.empty();
}

}  // namespace game
