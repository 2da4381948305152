#pragma once
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Tools/Gimg/GimgWriter.h"

#include <array>

// A level mesh grown face by face, for every piece of the sample levels that is built rather
// than sampled off a surface: the scenery that stands indoors or far off, drawn in its vertex
// colours alone (quads, panels, rings and boxes), and the objects standing on the slopes, lit by
// the level's baked sun (blocks of paint and the huts' planked solids). Faces go into the batch
// of the material chosen last, each material's batch in the order it was first chosen. A mesh
// holds at most 65536 vertices (16-bit indices): a builder that would grow past it adds nothing
// more and says so, so that a too-large scenery shows up in its tests rather than as torn
// triangles.
class SampleMeshBuilder {
public:
    static constexpr int RING_SEGMENTS = 48;
    using Corners = std::array<Vector3, 8>;

    explicit SampleMeshBuilder(const char* name, u32 material = 0);

    // The batch of that material takes the faces from now on: a new batch after the others the
    // first time the material is chosen.
    void UseMaterial(u32 material);

    // Flat-coloured faces, their texture coordinates the ground's (x, z).
    // Corners in order round the quad, counter-clockwise seen from its front: the other side
    // is culled.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, u32 colour,
              const Vector3& normal = Vector3(0.0f, 1.0f, 0.0f));
    // A parallelogram from the corner along two edges, cut into cells no longer than cell each
    // way: a triangle that reaches far behind the eye is not drawn whole, so that a wall or a
    // roof the views stand inside must be made of small pieces. Its front is the side the
    // cross product across x up points to; its normal is that direction.
    void Panel(const Vector3& corner, const Vector3& across, const Vector3& up, u32 colour, float cell);
    // A picture on one parallelogram from the corner along two edges, its front as a panel's,
    // the texture's rectangle from topLeft (at corner + up) to bottomRight (at corner + across)
    // over it: left and right swapped, the picture shows mirrored.
    void Picture(const Vector3& corner, const Vector3& across, const Vector3& up, const Vector2& topLeft,
                 const Vector2& bottomRight, const Vector3& normal);
    // A flat rectangle at height y, facing up when z0 > z1 (x0 < x1), down otherwise.
    void Flat(float x0, float z0, float x1, float z1, float y, u32 colour);
    // A flat ring (inner radius 0: a disc) about the centre, facing up.
    void Ring(const Vector3& centre, float inner, float outer, u32 colour);
    // An upright box from the lower corner to the upper one, its top and four sides; the sides
    // a shade darker than the top, so that its shape reads without lighting.
    void Box(const Vector3& low, const Vector3& high, u32 colour);

    // Faces lit by the level's baked sun on each face's normal.
    // A box round centre, half its size each way, all six faces, each face holding the whole
    // texture.
    void LitBox(const Vector3& centre, const Vector3& half, u32 colour);
    // A solid of eight corners, the bottom four and then the top four in the same order round
    // it; faces that collapse to a line are left out, one whose last two corners meet is a
    // triangle, and every face is turned outwards. Its texture runs level along upright faces
    // and over (x, z) on the others, repeating once a metre: planks a board's real width on
    // walls and roofs.
    void Solid(const Corners& corners, u32 colour);

    // Whether every face fitted in the mesh's vertex limit.
    bool Fits() const { return fits; }
    GimgWriter::Mesh Finish() const;

private:
    using Face = std::array<Vector3, 4>;
    using FaceMap = std::array<Vector2, 4>;

    // The face's four corners into the chosen batch, as two triangles (one when its last two
    // corners meet), counter-clockwise in the corners' order or, reversed, against it.
    void Add(const Face& face, const FaceMap& map, const Vector3& normal, u32 colour, bool reversed = false);
    void SolidFace(const Face& face, const Vector3& middle, u32 colour);

    GimgWriter::Mesh mesh;
    std::size_t batch = 0;
    bool fits = true;
};
