#pragma once

class Level;
class TerrainDecal;

// Lays a terrain decal onto a level: the decal drops onto the uppermost render surface
// straight below (or above) its position and takes the level's render triangles within its
// box as the patch it is drawn on. Level files bring the patch with them; this is for decals
// placed by code (demos, tools), which have only a position.
class TerrainDecalPlacer {
public:
    // The drop looks this far above and below the decal's position.
    static constexpr float DROP_REACH = 500.0f;

    TerrainDecalPlacer() = delete;

    // False, leaving the decal as it was, when no render triangle lies below or above it.
    // Otherwise the decal sits on the surface and holds the triangles that meet its box
    // (at most the number a settings file may hold), in the order the sectors give them.
    static bool LayOnTerrain(TerrainDecal& decal, Level& level);
};
