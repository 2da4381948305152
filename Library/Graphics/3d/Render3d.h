#pragma once
#include "Library/Util/Color.h"
#include "Library/Util/Singleton.h"

class AttributeStream;
class Mesh;
class Texture;
class Vector2;
class Vector3;

// Draws single quads in 3D straight into the graphics stream, outside the render queue (the
// shadows under obstacles, characters and sleds), and keeps a set of stock meshes made at
// start-up: unit box outline and solid box, sphere, cylinders, cone, line and triangle.
class Render3d : public Singleton<Render3d> {
public:
    // Makes the stock meshes (after the graphics manager is up); answers true.
    bool Init();
    // Deletes the stock meshes; answers true. A second call finds nothing to delete.
    bool Exit();
    bool IsInitialized() const { return isInitialized; }

    // The quad of the four corners (world positions under the current world matrix), blended,
    // both faces, with the given depth test and write; the five states come back afterwards.
    // Null uvs give every corner (0, 0); a null texture draws the colour alone.
    void RenderQuad(Vector3* vertices, Vector2* uvs, Texture* texture, const Color& color, bool zTest, bool zWrite);

    Mesh* GetAabbMesh() const { return aabbMesh; }
    Mesh* GetAabbSolidMesh() const { return aabbSolidMesh; }
    Mesh* GetSphereMesh() const { return sphereMesh; }
    Mesh* GetCylinderMesh() const { return cylinderMesh; }
    Mesh* GetCylinderBorderMesh() const { return cylinderBorderMesh; }
    Mesh* GetConeMesh() const { return coneMesh; }
    Mesh* GetLineMesh() const { return lineMesh; }
    Mesh* GetTriangleMesh() const { return triangleMesh; }
    // Borrowed from the meshes' units; stale after Exit.
    AttributeStream* GetAabbPosStream() const { return aabbPosStream; }
    AttributeStream* GetAabbSolidPosStream() const { return aabbSolidPosStream; }
    AttributeStream* GetLinePosStream() const { return linePosStream; }
    AttributeStream* GetTrianglePosStream() const { return trianglePosStream; }

private:
    friend class Singleton<Render3d>;
    Render3d() = default;

    static AttributeStream* PositionsOf(Mesh* mesh);
    static void SendQuad(Vector3* vertices, Vector2* uvs, bool textured, const Color& color);

    Mesh* aabbMesh = nullptr;
    AttributeStream* aabbPosStream = nullptr;
    Mesh* aabbSolidMesh = nullptr;
    AttributeStream* aabbSolidPosStream = nullptr;
    Mesh* sphereMesh = nullptr;
    Mesh* cylinderMesh = nullptr;
    Mesh* cylinderBorderMesh = nullptr;
    Mesh* coneMesh = nullptr;
    Mesh* lineMesh = nullptr;
    AttributeStream* linePosStream = nullptr;
    Mesh* triangleMesh = nullptr;
    AttributeStream* trianglePosStream = nullptr;
    bool isInitialized = false;
};
