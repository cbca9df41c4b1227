// The shared run state: every field is in the trace and comes back to zero on reset.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/trace.hpp"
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

}  // namespace
