#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/Gimg/GimgWriter.h"

// A level mesh grown by flat-coloured quads, discs and boxes: the scenery of the sample levels
// that stands indoors or far off, drawn in its vertex colours alone. A mesh holds at most
// 65536 vertices (16-bit indices): a builder that would grow past it adds nothing more and
// says so, so that a too-large scenery shows up in its tests rather than as torn triangles.
class SampleMeshBuilder {
public:
    static constexpr int RING_SEGMENTS = 48;

    explicit SampleMeshBuilder(const char* name);

    // Corners in order round the quad, counter-clockwise seen from its front: the other side
    // is culled.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, u32 colour,
              const Vector3& normal = Vector3(0.0f, 1.0f, 0.0f));
    // A parallelogram from the corner along two edges, cut into cells no longer than cell each
    // way: a triangle that reaches far behind the eye is not drawn whole, so that a wall or a
    // roof the views stand inside must be made of small pieces. Its front is the side the
    // cross product across x up points to; its normal is that direction.
    void Panel(const Vector3& corner, const Vector3& across, const Vector3& up, u32 colour, float cell);
    // A flat rectangle at height y, facing up when z0 > z1 (x0 < x1), down otherwise.
    void Flat(float x0, float z0, float x1, float z1, float y, u32 colour);
    // A flat ring (inner radius 0: a disc) about the centre, facing up.
    void Ring(const Vector3& centre, float inner, float outer, u32 colour);
    // An upright box from the lower corner to the upper one, its top and four sides; the sides
    // a shade darker than the top, so that its shape reads without lighting.
    void Box(const Vector3& low, const Vector3& high, u32 colour);
    // Whether every quad fitted in the mesh's vertex limit.
    bool Fits() const { return fits; }
    GimgWriter::Mesh Finish() const;

private:
    u16 Add(const Vector3& position, u32 colour, const Vector3& normal);

    GimgWriter::Mesh mesh;
    GimgWriter::Batch batch;
    bool fits = true;
};
