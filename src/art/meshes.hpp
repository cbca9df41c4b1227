#pragma once
// Meshes built in code, by the names the scene data gives MeshRenderer::mesh. Sizes are unit
// sizes so that an object's scale is its size in world units:
//   box       1 x 1 x 1, centred
//   plane     1 x 1 on the ground (x, z), facing up, centred
//   disc      diameter 1 on the ground, facing up (a shadow under a translucent colour)
//   quad      1 x 1 upright (x, y), facing -z (towards a camera behind it), centred
//   sphere    diameter 1, centred
//   cylinder  diameter 1, height 1 along y, centred
//   capsule   diameter 1, height 2 along y (hemispherical ends), centred
//   cone      base diameter 1 at y = -0.5, tip at y = 0.5
//   wedge     a ramp: 1 x 1 x 1, rising from the front (z = +0.5) to the back (z = -0.5)
//   wheel     a tyre of diameter 1 and width 0.4, axle along x, with a hub
//   hole      a dark-rimmed pit of diameter 1 on the ground, facing up
//   snake     a body segment along z, length 1, diameter 0.5 swelling to a head at +z
//   roof      a gable roof 1 x 0.5 x 1: ridge along x at the top

#include "platform/core/assets.hpp"

namespace art {

// Adds every mesh above to the table.
void registerMeshes(eng::Assets& a);

}  // namespace art
