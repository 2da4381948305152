#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Main/Fader.h"
#include "Library/Math/Frustum.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

#include <vector>

class PhysicsBody;
class Ray;
class Sector;
class StaticTriangleMesh;

// A level of the world: the game element that stands for the loaded course. It carries the
// level's own settings (fog, clip planes, background, shadow defaults, water, collision file)
// and owns the level's collision mesh, which it registers with the collision world while the
// settings are read. Its sectors and their drawing come with the world's level loading.
class Level : public GameElement {
public:
    // Water drawing settings kept with the level.
    struct WaterParameters {
        int maxAlpha = 200;
        int calcInterval = 4;
        float fresnelScale = 0.9796f;
        float fresnelBias = 0.0204f;
        String waterRefractTexture;
    };

    // One hit of a ray query against the collision world.
    struct IntersectionResult {
        Vector3 position;
        // The sector whose collision models hold the hit triangle; null when no sector does.
        Sector* sector = nullptr;
        float distanceToRayStartSqr = 0.0f;
        unsigned int triangleIndex = 0;
        PhysicsBody* body = nullptr;
    };

    Level();
    ~Level() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    // Recomputes the platform and the prebuilt ("colbin") names of the collision file.
    void OnCollisionFileChanged();
    // The collision file to load: the prebuilt one when it exists (isColBin true), else the
    // platform file, else the common file, else empty.
    String GetCollisionFile(bool& isColBin) const;
    // Replaces the collision mesh by the one of the prebuilt collision file; reports a level
    // without a collision file or without any file found, and then keeps the mesh it had.
    void LoadCollision();
    // Takes the mesh out of the collision world and deletes it; nothing without one.
    void UnloadCollision();
    const StaticTriangleMesh* GetCollisionMesh() const { return collisionMesh; }

    // Appends every crossing of the ray with the collision world (this level's mesh and every
    // other body) and sorts the whole vector, earlier entries included, nearest to the ray's
    // origin first. findSectors asks for the sector of each hit on the level's mesh; a level
    // without sectors has none to name, so the sector stays null. True when the ray hit.
    bool Intersect(const Ray& ray, std::vector<IntersectionResult>& results, bool findSectors) const;

    Frustum currentCameraFrustum;

    bool useFog = false;
    float fogStart = 100.0f;
    float fogEnd = 2000.0f;
    Color fogColor = Color::WHITE;
    float nearPlane = 1.0f;
    float farPlane = 3000.0f;
    // The fog range as drawn: set to the settings when they are read, advanced each frame.
    Fader fogStartFader;
    Fader fogEndFader;
    // Polygon budgets kept with the settings; nothing selects by them.
    int polyLimitPC = 200000;
    int polyLimitWii = 200000;
    Color backgroundColor = Color::BLACK;
    bool receiveShadows = true;
    Vector3 defaultLightDirection{0.0f, -1.0f, 0.0f};
    Color defaultShadowColor = Color::BLACK;
    int defaultFilterSamples = 3;
    float defaultBlurFactor = 1.0f;
    WaterParameters waterParameters;

    // The collision file as the settings name it, and the names derived from it.
    String commonFile;
    String platformFile;
    String colbinFile;

private:
    void SerializeShadowDefaults(Serializer* serializer, const char* name);
    void SerializeWater(Serializer* serializer, const char* name);
    // Hands the shadow defaults to the shadow manager.
    void ApplyShadowDefaults() const;

    StaticTriangleMesh* collisionMesh = nullptr;
};
