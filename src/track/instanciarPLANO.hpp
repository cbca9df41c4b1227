#pragma once
// The track spawner: lays a street segment 30 units further along the world z axis every
// 5.4 seconds, chosen at random from ten templates, and the closing segment once the last
// level's target is reached.

#include <vector>

#include "platform/core/behaviour.hpp"

namespace track {

class instanciarPLANO : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<instanciarPLANO>& d);
  void start() override;
  void update() override;

  // Elements 0..9 are the ordinary segments, element 10 the closing one.
  static constexpr int kOrdinary = 10;
  static constexpr int kClosing = 10;

  float tempo = 0;   // seconds since the last segment
  float limite = 0;  // seconds before the next segment: 0 before the first
  std::vector<eng::Prefab> obstaculo;
  int ale = 0;      // index of the next ordinary segment
  int posicao = 0;  // z of the previous segment

 private:
  bool atv = false;  // the closing segment has not been laid yet
};

}  // namespace track
