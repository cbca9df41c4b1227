#pragma once
// Coarser versions of a mesh for shapes that cover few pixels: the software renderer pays for
// every vertex whatever its size on screen, and a sphere ten pixels across shows no more of
// its 320 triangles than of 60. Levels of detail are made here from the table's mesh, so the
// art names one mesh and every backend may draw it as coarsely as the screen allows.

#include "platform/core/assets.hpp"

namespace gfx {

// Levels a mesh is drawn at: 0 as made, then coarser.
inline constexpr int kMeshLevels = 3;

// The mesh with its vertices merged into a grid of cells, as many along each axis, each cell's
// vertices becoming the one nearest their mean (so a round shape keeps its size and its
// normals); the triangles that fold to a line or a point go, those that fold over turn back.
eng::MeshData coarser(const eng::MeshData& m, int cells);

// The level for a shape whose bounding sphere is radiusPx pixels across on screen, given the
// triangles of its mesh: small shapes of many triangles get coarser ones.
int meshLevel(float radiusPx, size_t triangles);

// The grid of cells each coarser level is made with.
inline constexpr int kLevelCells[kMeshLevels] = {0, 5, 4};

}  // namespace gfx
