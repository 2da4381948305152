/*
 * Projects a texture onto a list of triangles laid over terrain. The decal's matrix holds its
 * position and rotation. Render turns the matrix, together with the size, clip planes and mirror
 * flags, into a texture projection, then draws the triangles at their stored world coordinates,
 * raised by yOffset and tinted with baseColor. Create loads the texture from textureFilename and
 * Destroy releases it; reading settings calls both, so a changed file name or box extent takes
 * effect. Faces are stored under per-corner keys, and a bad face count falls back to reading the
 * faces the file holds.
 */
#include "Game/Disciplines/Fx/TerrainDecal.h"

#include "Console/gx/GXDraw.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/3d/MeshGenerator.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/ProjectTechnique.h"
#include "Library/Graphics/Techniques/TextureFadeTechnique.h"
#include "Library/Graphics/Techniques/ZTechnique.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/Math/Quaternion.h"
#include "Library/Serialization/Serializer.h"

#include <cstdio>

using RS = RenderStates;

TerrainDecal::TerrainDecal() {
    // The bounding sphere starts from the default box extent until Create or a settings read
    // recomputes it.
    CalculateBoundingVolumes();
}

TerrainDecal::~TerrainDecal() {
    Destroy();
}

void TerrainDecal::Create() {
    texture = TextureManager::Instance()->Load(textureFilename.c_str(), 1, true, true);
    CalculateBoundingVolumes();
}

void TerrainDecal::Destroy() {
    if (texture != nullptr) {
        // The pointer is cleared before the reference is released, so a second Destroy, such as
        // the destructor's after a read, does nothing.
        Texture* const released = texture;
        texture = nullptr;
        released->RemoveReference();
    }
}

void TerrainDecal::CalculateBoundingVolumes() {
    // Centered at the local origin with the length of boxExtend as radius: an extent of (3, 4, 0)
    // gives 5.
    boundingSphere = Sphere(Vector3::ZERO, boxExtend.Length());
}

// Derived boxes keep their own bounds in step with the matrix; the decal itself has nothing
// to move along.
void TerrainDecal::SetPosition(const Vector3& position) {
    // Only the translation part of matrix changes; the rotation stays.
    matrix.SetTranslation(position.x, position.y, position.z);
}

Vector3 TerrainDecal::GetPosition() const {
    return matrix.GetTranslation();
}

void TerrainDecal::SetRotation(const Quaternion& rotation) {
    matrix.SetRotation(rotation);
}

Quaternion TerrainDecal::GetRotation() const {
    return Quaternion(matrix.GetRotation());
}

Matrix4 TerrainDecal::TextureProjection() const {
    Matrix4 look;
    // The view looks from the origin along the decal's negative up axis, with the negative right
    // axis as its second direction; the translation by minus the position, applied first, moves
    // world points so the decal sits at that origin.
    look.BuildLookDir(Vector3::ZERO, -matrix.GetUp(), -matrix.GetRight());
    Matrix4 ortho;
    ortho.BuildOrthogonal(size.x, size.y, clipPlanes.x, clipPlanes.y);
    return Matrix4::CreateTranslation(-GetPosition()) * look *
           Matrix4::CreateScale(mirrorU ? -1.0f : 1.0f, mirrorV ? -1.0f : 1.0f, 1.0f) * ortho;
}

void TerrainDecal::DrawFaces() const {
    const u32 packed = MeshGenerator::PackColor(baseColor);
    // PackColor puts red in the top byte: a packed 0xFF8000FF splits into r 255, g 128, b 0 and a
    // 255.
    const u8 r = u8(packed >> 24), g = u8(packed >> 16), b = u8(packed >> 8), a = u8(packed);
    RenderImmediate::SetVertexFormat(Render2d::Vertex3f_ColorRGBA8);
    // Three vertices per face are declared up front, and each is then sent as a position and a
    // color, matching the vertex format set above.
    RenderImmediate::Begin(PRIMITIVETYPE_TRIANGLELIST, static_cast<unsigned int>(3 * faces.size()), 0);
    for (const TriangleFace& face : faces) {
        for (const Vector3* corner : {&face.v0, &face.v1, &face.v2}) {
            // Corners are used in world space as stored; only y is raised by yOffset.
            GXPosition3f32(corner->x, corner->y + yOffset, corner->z);
            GXColor4u8(r, g, b, a);
        }
    }
    RenderImmediate::End();
}

void TerrainDecal::Render() {
    if (texture == nullptr) {
        return;
    }
    RenderStatesBuffer states;
    ProjectTechnique projection;
    projection.Init(0, texture, TextureProjection());
    projection.Begin(&states);
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // The caller's world matrix is pushed and replaced by identity, because the corners are
    // already placed; it is popped and reapplied after drawing.
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    graphics->SetMatrix(Matrix4(), MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
    TextureFadeTechnique fade(true);
    fade.SetOpacity(1.0f);
    fade.Begin(&states);
    ZTechnique depth(true, false);
    depth.Begin(&states);
    RenderStatesBuffer samplers;
    // Linear filtering on all three filters and MAX_ANISOTROPY, for stage 0, the stage passed to
    // projection.Init.
    samplers.Set(RS::SAMPLER_MINFILTER, int(RS::FILTER_LINEAR), 0);
    samplers.Set(RS::SAMPLER_MAGFILTER, int(RS::FILTER_LINEAR), 0);
    samplers.Set(RS::SAMPLER_MIPFILTER, int(RS::FILTER_LINEAR), 0);
    samplers.Set(RS::SAMPLER_MAXANISOTROPY, MAX_ANISOTROPY, 0);
    // Flushed after every state is set, so all of them are in force for DrawFaces.
    graphics->FlushRenderStates();
    DrawFaces();
    // States are undone in the reverse order of their setup, with the projection last because it
    // began first.
    samplers.Reset();
    depth.End();
    fade.End();
    graphics->PopMatrix(MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
    projection.End();
    states.Reset();
}

void TerrainDecal::SerializeFaces(Serializer* serializer, const char* name) {
    serializer->Section("Geometry", name);
    int count = static_cast<int>(faces.size());
    serializer->Hint("hide", "");
    serializer->Update("FaceCount", &count);
    // Only a read count can be out of range; when writing, the count equals the size of the face
    // list.
    if (serializer->IsReading() && (count < 0 || count > MAX_FACE_COUNT)) {
        Warning("Settings file '%s': terrain decal face count %d is outside 0 ... %d; the decal takes the faces "
                "the file holds\n",
                serializer->GetSourceName().c_str(), count, MAX_FACE_COUNT);
        // Example: a file whose count lies outside 0 to MAX_FACE_COUNT but which holds face00 to
        // face04 gives five faces.
        ReadHeldFaces(serializer);
        serializer->SectionEnd();
        return;
    }
    // A smaller count leaves the faces beyond it in place.
    if (count > static_cast<int>(faces.size())) {
        serializer->Hint("changed", "");
        // Example: 5 faces and a read count of 8 grow the list to 8, and then all 8 are read.
        faces.resize(static_cast<size_t>(count));
    }
    for (int i = 0; i < count; ++i) {
        SerializeFace(serializer, i, 0);
    }
    serializer->SectionEnd();
}

// The third corner has always been stored under the second one's key; readers take the two
// entries of that key in file order.
void TerrainDecal::SerializeFace(Serializer* serializer, int index, int fromCorner) {
    TriangleFace& face = faces[static_cast<size_t>(index)];
    const char* const corners[] = {"face%02d_v0", "face%02d_v1", "face%02d_v1"};
    Vector3* const values[] = {&face.v0, &face.v1, &face.v2};
    char key[32];
    // fromCorner 1 lets ReadHeldFaces skip v0, which it has already read. Example: index 7 gives
    // the key "face07_v0".
    for (int c = fromCorner; c < 3; ++c) {
        std::snprintf(key, sizeof(key), corners[c], index);
        serializer->Hint("hide", "");
        serializer->Update(key, values[c]);
    }
}

// A face is held when its first corner is: the faces kept from before would lay the decal
// where the file has none.
void TerrainDecal::ReadHeldFaces(Serializer* serializer) {
    serializer->Hint("changed", "");
    faces.clear();
    char key[32];
    Vector3 first;
    for (int i = 0; i < MAX_FACE_COUNT; ++i) {
        std::snprintf(key, sizeof(key), "face%02d_v0", i);
        // The loop stops at the first face whose first corner the file does not hold, so faces
        // after a gap are not read.
        if (!serializer->UpdateHeld(key, &first)) {
            break;
        }
        faces.emplace_back();
        faces.back().v0 = first;
        SerializeFace(serializer, i, 1);
    }
}

void TerrainDecal::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    GameElement::Serialize(serializer, name);
    serializer->Hint("hide", "");
    serializer->Update("Matrix", &matrix);
    serializer->Hint("filename", "");
    serializer->Update("Texture", textureFilename);
    serializer->Update("Box extend", &boxExtend);
    serializer->Update("Size", &size);
    serializer->Update("ClipPlanes", &clipPlanes);
    serializer->Update("Mirror U", &mirrorU);
    serializer->Update("Mirror V", &mirrorV);
    serializer->Update("Base color", &baseColor);
    SerializeFaces(serializer, name);
    serializer->Update("Y-Offset", &yOffset);
    serializer->SectionEnd();
    // Writing ends here; what follows rebuilds state from the values just read.
    if (!serializer->IsReading()) {
        return;
    }
    ClearStatus(STATUS_TRANSPARENT, true);
    // Destroy before Create releases the old texture; Create then loads the file name just read
    // and recomputes the bounding sphere from the read box extent.
    Destroy();
    Create();
    // Written so that an offset that is no number is raised too.
    if (!(yOffset >= MIN_Y_OFFSET)) {
        yOffset = MIN_Y_OFFSET;
    }
}
