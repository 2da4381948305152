#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Main/Fader.h"
#include "Library/Graphics/FogHorizon.h"
#include "Library/Math/Frustum.h"
#include "Library/Math/Vector3.h"
#include "Library/Threads/CriticalSection.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

#include <map>
#include <vector>

class ModelAttributes;
class PhysicsBody;
class Ray;
class Sector;
class SectorObject;
class StartPosition;
class StaticTriangleMesh;
struct RaycastResult;

// A level of the world: the game element that stands for the loaded course. It carries the
// level's own settings (fog, clip planes, background, shadow defaults, water, collision file)
// and owns the level's collision mesh, which it registers with the collision world while the
// settings are read. The world then has it walk the sectors its cast received: parse them,
// load what loads with the level, group the levels of detail and load every sector. Each frame
// it draws the sectors whose data is ready and that the camera may see, and it answers ray
// queries against the collision mesh and against the sectors' render geometry.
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

    // One sector of a level-of-detail group and the distances at which it is the one shown.
    struct LodItem {
        Sector* sector = nullptr;
        float minDist = 0.0f;
        float maxDist = 0.0f;
    };

    // The cast member the level's start position is filed under.
    static constexpr const char* START_POSITION_MEMBER_NAME = "Start Position";

    Level();
    ~Level() override;

    void Serialize(Serializer* serializer, const char* name) override;
    // The fog's horizon seen through the view matrix, as the level's fog stands now: none
    // without fog or while the fog's range fades (the frame drawn next would see another).
    FogHorizon HorizonOfFog(const Matrix4& view) const;
    // The sectors, the start position, then both fog faders.
    void Update(float deltaTime) override;
    // Chooses the sectors to draw this frame and draws them.
    void Render() override;
    // Feeds the triangles of the sectors drawn last frame that lie in the shadow's box to a
    // callback that draws the shadow on them.
    void GetShadowTriangles(const Box& shadowBox, const Vector3& lightDir, bool useClipPlane,
                            Plane* clipPlane) override;

    // The sectors of the cast "Level" in cast order, each with its level-of-detail id and the
    // model attributes below it, and the sector objects that load once with the level.
    void ParseChildren();
    // Registers the level as a shadow receiver when it receives shadows and loads the objects
    // that load with the level.
    void LoadData();
    // Every sector is loaded up front; none is unloaded while the level lives.
    void LoadAllSectors();
    void DetermineSector0Lods();

    // Stored and passed to every sector.
    void SetCameraPosition(const Vector3& position);
    // The start position's settings were read: the sectors' point of interest moves there
    // (without counting as a change of it).
    void OnStartPositionChanged();
    Vector3 GetLevelStartPosition() const;
    // The start position's heading about the vertical axis.
    float GetLevelStartRotation() const;
    // A position that differs from the last one is stored and marked as changed.
    void SetSectorIndicator(const Vector3& position);
    // Data ready, and with culling on not wholly outside the camera frustum.
    bool IsSectorVisible(Sector* sector) const;
    // Appends the sectors to draw (all of them without useCulling); the counters are the
    // callers' and stay as they are.
    void CalculateRenderSectors(std::vector<Sector*>& chosen, unsigned long& polyCount, unsigned long& batchCount,
                                bool useCulling);
    // A sector that goes forgets its level through this.
    void RemoveSector(Sector* sector);
    const std::vector<Sector*>& GetSectors() const { return sectors; }
    // The sectors the last Render drew.
    std::vector<Sector*> GetRenderSectors();

    // The id the sector's levels of detail share: the level-of-detail id of its name, else
    // its whole name.
    String GetLodId(Sector* sector) const;
    // Every sector of the level, in level order, whose id is the sector's own (the sector
    // among them).
    void GetLodGroup(Sector* sector, std::vector<LodItem>& group) const;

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
    // Appends the name of every model of the collision mesh, in file order; nothing without
    // a mesh.
    void GetCollisionModels(std::vector<String>& names) const;

    // Appends every crossing of the ray with the collision world (this level's mesh and every
    // other body) and sorts the whole vector, earlier entries included, nearest to the ray's
    // origin first. findSectors asks for the sector of each hit on the level's mesh: the first
    // sector, in level order, that lists the hit triangle's collision model; hits on other
    // bodies and on triangles no sector claims have none. True when the ray hit.
    bool Intersect(const Ray& ray, std::vector<IntersectionResult>& results, bool findSectors) const;

    // Appends a hit for every render triangle that the segment crosses, over all sectors
    // whose box the segment's box touches, unsorted. True when the vector holds any hit
    // afterwards (also one it held before). A segment without length hits nothing.
    bool IntersectRenderGeometry(const Vector3& start, const Vector3& end, std::vector<RaycastResult>& castResults);

    // Owned; in the cast "Level" from construction on, so that the level file fills it.
    StartPosition* startPosition = nullptr;
    // The sectors' common point of interest: where the player is.
    Vector3 sectorIndicator = Vector3::ZERO;
    bool positionChanged = true;
    // The camera's culling frustum; the game state copies it in every frame.
    Frustum currentCameraFrustum;
    // Where the level's fog, as the state draws it, hides everything: the sectors, the crowd,
    // the trees and the birds wholly past it are not drawn. Hides nothing unless the state
    // draws the level in its fog (it sets this every frame with the frustum).
    FogHorizon fogHorizon;
    Vector3 currentCameraPosition = Vector3::ZERO;
    // Culls sectors and their geometry against the frustum; the states switch it on once the
    // level is loaded.
    bool frustumCullingEnabled = false;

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
    // Fog is drawn only when the level wants it and this allows it.
    bool allowFog = true;
    // The textures of sector geometry that names no folder of its own.
    String defaultTexturePath;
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
    // The first sector that owns the hit triangle of the level's mesh through one of its
    // collision models; null when none does.
    Sector* FindSectorOfTriangle(unsigned int triangleIndex) const;
    // A sector's collision model name that names no model of the level's mesh (a damaged name)
    // leaves the sector without its ground's hits: reported once a name, naming the settings.
    void ReportUnknownCollisionModels() const;

    std::vector<SectorObject*> objectsToLoad;
    std::vector<Sector*> sectors;
    StaticTriangleMesh* collisionMesh = nullptr;
    std::map<Sector*, String> sectorLodId;
    std::map<Sector*, std::vector<ModelAttributes*>> sectorToModels;
    // Guards renderSectors, which the shadow pass reads.
    CriticalSection lock;
    std::vector<Sector*> renderSectors;
};
