// The shared run state: every field is in the trace and comes back to zero on reset.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/trace.hpp"
#include "platform/core/engine.hpp"
#include "state/keys.hpp"
#include "state/state.hpp"

namespace {

template <class T>
T nonZero() {
  if constexpr (std::is_same_v<T, bool>)
    return true;
  else if constexpr (std::is_same_v<T, std::string>)
    return "x";
  else if constexpr (std::is_same_v<T, glm::vec3>)
    return {1, 2, 3};
  else if constexpr (std::is_same_v<T, eng::Handle<eng::Component>>)
    return {};  // set from a live component below
  else
    return T(7);
}

bool isZero(const nlohmann::json& v) {
  if (v.is_boolean()) return !v.get<bool>();
  if (v.is_number()) return v.get<double>() == 0;
  if (v.is_string()) return v.get<std::string>().empty();
  if (v.is_array()) {
    for (auto& e : v)
      if (e.get<double>() != 0) return false;
    return true;
  }
  return false;
}

// The state part of a trace line: every key that names an owner and a field.
nlohmann::json stateOf(eng::Engine& e) {
  nlohmann::json line = nlohmann::json::parse(game::traceLine(e)), out = nlohmann::json::object();
  for (auto& [k, v] : line.items())
    if (k.find('.') != std::string::npos) out[k] = v;
  return out;
}

TEST(RunState, EveryFieldIsTracedAndResetToZero) {
  eng::registerEngineComponents();
  eng::Engine e;
#define SET_FIELD(owner, name, type) state::owner::name = nonZero<type>();
  LANERUN_STATE_FIELDS(SET_FIELD)
#undef SET_FIELD
  // A reference is traced as whether its object is there.
  state::InterstitialAdvert::mInstance = e.scene().create("anuncio")->add("MeshRenderer");

  nlohmann::json set = stateOf(e);
  int fields = 0;
#define CHECK_SET(owner, name, type)                                                      \
  ++fields;                                                                               \
  ASSERT_TRUE(set.contains(#owner "." #name)) << #owner "." #name " is not in the trace"; \
  EXPECT_FALSE(isZero(set[#owner "." #name])) << #owner "." #name " is traced as zero";
  LANERUN_STATE_FIELDS(CHECK_SET)
#undef CHECK_SET
  EXPECT_EQ(static_cast<int>(set.size()), fields) << "the trace has fields the run state does not list";

  state::resetAll();
  nlohmann::json reset = stateOf(e);
  for (auto& [k, v] : reset.items()) EXPECT_TRUE(isZero(v)) << k << " is " << v << " after a reset";
}

// The line as a JSON document of the same keys would dump it.
struct ToJson : state::FieldVisitor {
  nlohmann::ordered_json& j;
  explicit ToJson(nlohmann::ordered_json& out) : j(out) {}
  void visit(const char* n, bool v) override { j[n] = v; }
  void visit(const char* n, int v) override { j[n] = v; }
  void visit(const char* n, float v) override { j[n] = v; }
  void visit(const char* n, const glm::vec3& v) override { j[n] = {v.x, v.y, v.z}; }
  void visit(const char* n, const std::string& v) override { j[n] = v; }
};

std::string documentLine(eng::Engine& e) {
  nlohmann::ordered_json j;
  j["frame"] = e.frameCount();
  j["scene"] = e.scene().name();
  j["dt"] = e.deltaTime();
  j["timeScale"] = e.timeScale();
  j["load"] = nullptr;
  ToJson v(j);
  state::visitAll(v);
  return j.dump();
}

TEST(RunState, TraceLinesReadAsTheDocumentWouldDump) {
  eng::registerEngineComponents();
  eng::Engine e;
  struct Case {
    float number;
    int integer;
    glm::vec3 point;
    std::string text;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0.0f, 0, {0, 0, 0}, ""},
      {-0.0f, -1, {-0.0f, 1e-30f, 3.4e38f}, "plain"},
      {1.0f / 3.0f, 2147483647, {0.1f, -2.5f, 1e7f}, "quote \" and back\\slash"},
      {std::nanf(""), -2147483647 - 1, {inf, -inf, 1.4e-45f}, "line\nfeed\ttab\x01\x1f\x7f"},
      {123456789.0f, 3, {1.5f, 0, 6}, "açaí — ração"},
      {1e-7f, 4, {2, 2, 2}, "açaí — ração"},  // the same text again: from the formatter's memory
      {2.0f, 5, {2, 2, 2}, ""},
  };
  game::TraceFormatter f;
  for (const Case& c : cases) {
    state::fase::tempo = c.number;
    state::player::vida = c.integer;
    state::player::posicao_player = c.point;
    state::balao_aviso::texto = c.text;
    EXPECT_EQ(f.line(e), documentLine(e)) << "text \"" << c.text << "\"";
  }
  state::balao_aviso::texto = "\xff\xfe";  // not UTF-8: refused as the document refuses it
  EXPECT_THROW(f.line(e), nlohmann::json::type_error);
  state::resetAll();
}

}  // namespace

namespace {

// The stored character as every screen reads it: 1..4 as stored; anything else (a damaged
// store, a mistyped --set) as the first character, said once however often it is read.
TEST(StoredCharacter, AnyValueOutsideOneToFourReadsAsTheFirstWithOneWarning) {
  struct Case {
    const char* what;
    std::optional<eng::SettingValue> stored;
    int reads;
    bool warns;
  } cases[] = {
      {"absent: nothing chosen yet", std::nullopt, 1, false},
      {"the first", 1, 1, false},
      {"the last", 4, 4, false},
      {"zero", 0, 1, true},
      {"past the last", 5, 1, true},
      {"far past", 7, 1, true},
      {"negative", -1, 1, true},
      {"a text", std::string("doida"), 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Engine e;
    if (c.stored) {
      if (auto* i = std::get_if<int>(&*c.stored))
        e.settings().setInt(keys::personagem, *i);
      else
        e.settings().setString(keys::personagem, std::get<std::string>(*c.stored));
    }
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(keys::character(), c.reads);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.warns ? 1 : 0) << said;
    if (c.warns) {
      EXPECT_NE(said.find("is not one of 1..4; playing as character 1"), std::string::npos) << said;
    }
    EXPECT_EQ(e.settings().has(keys::personagem), c.stored.has_value()) << "read, not written";
  }
}

}  // namespace
