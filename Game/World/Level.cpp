/*
 * A level owns its collision mesh (a prebuilt colbin file handed to Physics), a start position
 * registered in the level cast, and the sectors and load-with-level objects that ParseChildren
 * gathers from that cast. Serialize reads the settings and loads the collision mesh the first time
 * a file is named. ParseChildren must run before LoadData, LoadAllSectors and the per-sector
 * loops, since they walk the lists it fills. Each frame, Render rebuilds renderSectors under the
 * lock, and GetShadowTriangles and GetRenderSectors read it under the same lock. Ray queries go
 * through Physics, and a hit triangle is mapped to its sector by collision model name compared in
 * lower case.
 */
#include "Game/World/Level.h"

#include "Game/Physics/Physics.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Game/World/PlatformFile.h"
#include "Game/World/RayTriangleCallback.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorObject.h"
#include "Game/World/StartPosition.h"
#include "Game/World/World.h"
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/Lighting/ShadowManager.h"
#include "Library/Graphics/Lighting/TriangleInShadowCallback.h"
#include "Library/Main/CastManager.h"
#include "Library/Math/Ray.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <set>
#include <string>
#include <limits>

namespace {

// The folder of the level's own textures.
String DefaultTexturePath() {
    const String& levelName = World::Instance()->currentLevelName;
    String path;
    // The name is read when the level is built, so the world's current level name must be set
    // first. A null name becomes empty, so "Alps" gives "<CP>\Alps\Textures\" and no name gives
    // "<CP>\\Textures\".
    path.Format("<CP>\\%s\\Textures\\", levelName.c_str() != nullptr ? levelName.c_str() : "");
    return path;
}

} // namespace

Level::Level() : defaultTexturePath(DefaultTexturePath()) {
    // The world updates and draws the level itself; the container must not do it a second time.
    SetStatus(static_cast<StatusFlag>(STATUS_NO_UPDATE | STATUS_NO_RENDER), true);
    ClearStatus(STATUS_DEFAULT_0X40, true);
    // The level file fills the start position through the cast; it stays the level's own.
    startPosition = new StartPosition(this);
    // Without the level cast, the start position is created but not registered, so no member name
    // reaches it.
    if (Cast* const cast = CastManager::Instance()->FindCast(World::LEVEL_CAST_NAME)) {
        cast->AddMember(startPosition, START_POSITION_MEMBER_NAME, false, false);
    }
}

Level::~Level() {
    // Only the first cast found is asked to remove it, before it is deleted.
    if (Cast* const cast = CastManager::Instance()->FindCastFromObject(startPosition)) {
        cast->RemoveMember(startPosition);
    }
    delete startPosition;
    // A sector that goes leaves the list, so every sector here still lives; one that outlives
    // the level must not report back to it.
    for (Sector* sector : sectors) {
        sector->level = nullptr;
    }
    // The collision mesh goes last, after the sectors are detached.
    UnloadCollision();
}

void Level::Serialize(Serializer* serializer, const char* name) {
    // A copy from before the read, so a newly named collision file can be detected.
    const String collisionFileBefore = commonFile;
    serializer->Section("Level", name);
    serializer->Hint("filename", "");
    serializer->Update("Collision File", commonFile);
    serializer->Update("Use fog", &useFog);
    serializer->Update("Fog Start", &fogStart);
    serializer->Update("Fog End", &fogEnd);
    serializer->Update("Fog Color", &fogColor);
    serializer->Update("Near Plane", &nearPlane);
    serializer->Update("Far Plane", &farPlane);
    serializer->Update("Background Color", &backgroundColor);
    serializer->Update("Receive Shadows", &receiveShadows);
    // PolyCount is a subsection inside Level. The first SectionEnd closes it, the shadow and water
    // subsections follow, and the last SectionEnd closes Level.
    serializer->Section("PolyCount", name);
    serializer->Update("Limit PC", &polyLimitPC);
    serializer->Update("Limit Wii", &polyLimitWii);
    serializer->SectionEnd();
    SerializeShadowDefaults(serializer, name);
    SerializeWater(serializer, name);
    serializer->SectionEnd();
    // When writing, the work ends here. Everything below reacts to values just read.
    if (!serializer->IsReading()) {
        return;
    }
    // The derived file names are rebuilt on every read, even when the name did not change.
    OnCollisionFileChanged();
    // Only the first name a level receives loads its mesh: a later read of the same settings
    // must not rebuild the collision world under the running level.
    if (collisionFileBefore.GetLength() == 0 && commonFile.GetLength() != 0) {
        // Example: a first read taking "" to "a.col" loads the mesh, but a later read changing
        // "a.col" to "b.col" only renames the derived files.
        LoadCollision();
    }
    ApplyShadowDefaults();
    // The fog distances just read go to the faders that HorizonOfFog reads from.
    fogStartFader.SetFade(fogStart);
    fogEndFader.SetFade(fogEnd);
}

void Level::SerializeShadowDefaults(Serializer* serializer, const char* name) {
    serializer->Section("Default Shadow", name);
    serializer->Update("Light Direction", &defaultLightDirection);
    serializer->Update("Shadow Color", &defaultShadowColor);
    serializer->Update("Filter Samples", &defaultFilterSamples);
    serializer->Update("Blur Factor", &defaultBlurFactor);
    serializer->SectionEnd();
}

void Level::SerializeWater(Serializer* serializer, const char* name) {
    serializer->Section("Water Settings", name);
    serializer->Update("Max VertexAlpha", &waterParameters.maxAlpha);
    serializer->Update("Calc Interval", &waterParameters.calcInterval);
    serializer->Update("Fresnel Scale", &waterParameters.fresnelScale);
    serializer->Update("Fresnel Bias", &waterParameters.fresnelBias);
    serializer->Hint("filename", "");
    serializer->Update("Wii Refract Texture", waterParameters.waterRefractTexture);
    serializer->SectionEnd();
}

void Level::ApplyShadowDefaults() const {
    ShadowManager* const shadows = ShadowManager::Instance();
    shadows->defaultLightDirection = defaultLightDirection;
    shadows->defaultShadowColor = defaultShadowColor;
    // A negative count from a file would become a huge unsigned one: no filtering instead.
    shadows->defaultFilterSamples = static_cast<unsigned int>(std::max(defaultFilterSamples, 0));
    shadows->defaultBlurFactor = defaultBlurFactor;
}

void Level::Update(float deltaTime) {
    // Sectors are updated first, then the start position, then the two fog faders.
    for (Sector* sector : sectors) {
        sector->Update(deltaTime);
    }
    startPosition->Update(deltaTime);
    fogStartFader.Update(deltaTime);
    fogEndFader.Update(deltaTime);
}

void Level::Render() {
    unsigned long polyCount = 0;
    unsigned long batchCount = 0;
    {
        // The shadow pass may read the last frame's choice from another thread.
        const ScopedLock guard(lock);
        renderSectors.clear();
    }
    // CalculateRenderSectors takes the lock itself, so it is called after the clear's scoped lock
    // is released. It appends to the list that was just emptied.
    CalculateRenderSectors(renderSectors, polyCount, batchCount, true);
    for (Sector* sector : renderSectors) {
        sector->Render();
    }
}

void Level::ParseChildren() {
    // Both lists are rebuilt from scratch. sectorLodId and sectorToModels are overwritten per
    // sector found, not cleared.
    sectors.clear();
    objectsToLoad.clear();
    Cast* const cast = CastManager::Instance()->FindCast(World::LEVEL_CAST_NAME);
    if (cast == nullptr) {
        return;
    }
    // Members are visited in cast order, and sectors keeps that order for every later loop.
    for (unsigned int i = 0; i < cast->GetMemberCount(); ++i) {
        Object* const object = cast->GetMember(i)->object;
        if (Sector* const sector = dynamic_cast<Sector*>(object)) {
            // The LOD id is cached per sector for GetLodGroup.
            sectorLodId[sector] = GetLodId(sector);
            // Each sector fills its own model list, which is emptied first, so a repeated parse
            // does not double it.
            std::vector<ModelAttributes*>& models = sectorToModels[sector];
            models.clear();
            sector->level = this;
            sector->ParseChildren(models);
            sectors.push_back(sector);
        } else if (SectorObject* const sectorObject = dynamic_cast<SectorObject*>(object)) {
            if (sectorObject->IsLoadWithLevel()) {
                objectsToLoad.push_back(sectorObject);
            }
        }
    }
    // This runs after every sector is parsed, so all their collision model names are known.
    ReportUnknownCollisionModels();
    // Room for every sector in view at once: the frame's choice, which grows with what the
    // camera sees, then never takes from the heaps as the view widens down the run.
    const ScopedLock guard(lock);
    renderSectors.reserve(sectors.size());
}

// Without a mesh there is nothing to name: the race's own check stops on the missing ground.
void Level::ReportUnknownCollisionModels() const {
    if (collisionMesh == nullptr) {
        return;
    }
    // Names are lower-cased on both sides so case is ignored, as in FindSectorOfTriangle.
    std::set<std::string> known;
    for (const ModelInfo& model : collisionMesh->GetModels()) {
        String lower = model.name;
        lower.ToLower();
        known.insert(lower.c_str());
    }
    std::set<std::string> reported;
    for (const Sector* const sector : sectors) {
        for (const String& name : sector->collisionModelNames) {
            String lower = name;
            lower.ToLower();
            // insert().second is true only the first time, so each unknown name is warned about
            // once. Two sectors naming "Rock01" and "rock01" give a single warning.
            if (known.count(lower.c_str()) == 0 && reported.insert(lower.c_str()).second) {
                Warning("The settings file '%s' names the collision model '%s', which the collision file '%s' does not "
                        "hold: it is damaged; the sector's ground is not known as its own\n",
                        FileSystem::Instance()->DecodePath(World::LEVEL_SETTINGS_PATH).c_str(), name.c_str(),
                        colbinFile.c_str());
            }
        }
    }
}

void Level::LoadData() {
    // The level becomes a shadow receiver only when the settings asked for it.
    if (receiveShadows) {
        ShadowManager::Instance()->AddReceiver(this);
    }
    for (SectorObject* object : objectsToLoad) {
        object->Load();
    }
}

void Level::LoadAllSectors() {
    for (Sector* sector : sectors) {
        sector->Load();
        // The box is recomputed after loading, because visibility, shadow and render-ray queries
        // all test sector->boundingBox.
        sector->UpdateBoundingBox();
    }
}

void Level::DetermineSector0Lods() {
    for (Sector* sector : sectors) {
        sector->DetermineLod0Sector();
    }
}

void Level::SetCameraPosition(const Vector3& position) {
    currentCameraPosition = position;
    for (Sector* sector : sectors) {
        sector->SetCameraPosition(position);
    }
}

void Level::OnStartPositionChanged() {
    // This resets the indicator to the start position without setting positionChanged, unlike
    // SetSectorIndicator.
    sectorIndicator = startPosition->GetPosition();
}

Vector3 Level::GetLevelStartPosition() const {
    return startPosition->GetPosition();
}

float Level::GetLevelStartRotation() const {
    return startPosition->GetRotationY();
}

void Level::SetSectorIndicator(const Vector3& position) {
    // An exact per-component comparison: the flag is set only on a real change and is never
    // cleared here.
    if (position.x != sectorIndicator.x || position.y != sectorIndicator.y || position.z != sectorIndicator.z) {
        sectorIndicator = position;
        positionChanged = true;
    }
}

bool Level::IsSectorVisible(Sector* sector) const {
    // A sector whose data is not ready is never visible, even with culling off.
    if (!sector->IsDataReady()) {
        return false;
    }
    // With culling on, the sector must not lie wholly outside the frustum and must not be hidden
    // by the fog horizon.
    return !frustumCullingEnabled || (currentCameraFrustum.Intersects(sector->boundingBox) != INTERSECT_OUTSIDE &&
                                      !fogHorizon.Hides(sector->boundingBox));
}

FogHorizon Level::HorizonOfFog(const Matrix4& view) const {
    // A default-constructed horizon is returned when fog is off, not allowed, or either fader is
    // still fading.
    if (!useFog || !allowFog || !fogStartFader.FinishedFading() || !fogEndFader.FinishedFading()) {
        return FogHorizon();
    }
    return FogHorizon(view, fogStartFader.GetFadeValue(), fogEndFader.GetFadeValue());
}

void Level::CalculateRenderSectors(std::vector<Sector*>& chosen, unsigned long& /*polyCount*/,
                                   unsigned long& /*batchCount*/, bool useCulling) {
    const ScopedLock guard(lock);
    // Sectors are appended without clearing chosen first, so the caller must empty it, as Render
    // does.
    for (Sector* sector : sectors) {
        if (!useCulling || IsSectorVisible(sector)) {
            chosen.push_back(sector);
        }
    }
}

void Level::RemoveSector(Sector* sector) {
    const auto found = std::find(sectors.begin(), sectors.end(), sector);
    if (found != sectors.end()) {
        // Only the first occurrence is erased.
        sectors.erase(found);
    }
    // A sector taken out must not report back to this level when it goes later, maybe after
    // the level.
    if (sector != nullptr && sector->level == this) {
        sector->level = nullptr;
    }
    // A sector that goes must not be drawn or asked for shadows from the last frame's choice.
    const ScopedLock guard(lock);
    renderSectors.erase(std::remove(renderSectors.begin(), renderSectors.end(), sector), renderSectors.end());
    sectorLodId.erase(sector);
    sectorToModels.erase(sector);
}

std::vector<Sector*> Level::GetRenderSectors() {
    const ScopedLock guard(lock);
    // A copy taken under the lock, so the caller can walk it without holding the lock.
    return renderSectors;
}

String Level::GetLodId(Sector* sector) const {
    bool isLodName = false;
    const String id = World::GetLodId(sector->GetName(), isLodName);
    if (isLodName) {
        return id;
    }
    // A sector whose name is not a LOD name uses its own name as its id, so its group is just
    // itself.
    return String(sector->GetName());
}

void Level::GetLodGroup(Sector* sector, std::vector<LodItem>& group) const {
    const auto own = sectorLodId.find(sector);
    // A sector not seen by ParseChildren gets its id worked out on the spot.
    const String id = own != sectorLodId.end() ? own->second : GetLodId(sector);
    for (Sector* candidate : sectors) {
        const auto found = sectorLodId.find(candidate);
        if (found != sectorLodId.end() && found->second == id) {
            // Every sector with the same id joins, the asked-for sector included, each with 0 and
            // the largest float. Entries are appended to group without clearing it.
            group.push_back({candidate, 0.0f, std::numeric_limits<float>::max()});
        }
    }
}

void Level::GetShadowTriangles(const Box& shadowBox, const Vector3& lightDir, bool useClipPlane, Plane* clipPlane) {
    TriangleInShadowCallback callback(shadowBox, lightDir);
    // The extra clip plane is used only when the flag is set and the plane is given.
    if (useClipPlane && clipPlane != nullptr) {
        callback.SetAdditionalClipPlane(*clipPlane);
    }
    AABB box;
    box.AddBox(shadowBox);
    // The lock is held while renderSectors is read, since Render may rebuild it on another thread.
    const ScopedLock guard(lock);
    for (Sector* sector : renderSectors) {
        if (sector->boundingBox.Intersects(box)) {
            sector->GetTrianglesInBox(box, &callback);
        }
    }
}


void Level::OnCollisionFileChanged() {
    if (commonFile.GetLength() == 0) {
        // An empty collision name clears both derived names, so GetCollisionFile finds nothing.
        platformFile = "";
        colbinFile = "";
        return;
    }
    platformFile = PlatformFile::FromCommon(commonFile);
    colbinFile = PlatformFile::WithExtension(platformFile, "colbin");
}

String Level::GetCollisionFile(bool& isColBin) const {
    // The order of preference is colbin, then the platform file, then the common file, with empty
    // when none exists. isColBin is true only for the first.
    isColBin = PlatformFile::Exists(colbinFile);
    if (isColBin) {
        return colbinFile;
    }
    if (PlatformFile::Exists(platformFile)) {
        return platformFile;
    }
    if (PlatformFile::Exists(commonFile)) {
        return commonFile;
    }
    return String();
}

void Level::LoadCollision() {
    if (commonFile.GetLength() == 0) {
        Warning("No collision file for level specified");
        return;
    }
    bool isColBin = false;
    const String file = GetCollisionFile(isColBin);
    if (file.GetLength() == 0) {
        Error("Can't find any valid collision file for level");
        return;
    }
    // The old mesh goes only once a file has been found, so a failed lookup keeps it. A non-colbin
    // file leaves no mesh at all.
    UnloadCollision();
    // Only the prebuilt form can be read at run time; the source forms are the tools' input.
    if (isColBin) {
        collisionMesh = new StaticTriangleMesh(file.c_str());
        Physics::Instance()->AddStaticTriangleMesh(collisionMesh);
    }
}

bool Level::IntersectRenderGeometry(const Vector3& start, const Vector3& end,
                                    std::vector<RaycastResult>& castResults) {
    const Vector3 along = end - start;
    const float length = along.Length();
    // Without a direction there is no ray to cross a triangle with.
    if (length > 0.0f) {
        AABB box;
        box.AddVertex(start);
        box.AddVertex(end);
        // Example: start (0, 0, 0) and end (0, 0, 10) give direction (0, 0, 1) and length 10.
        const Ray ray(start, along * (1.0f / length), length, false);
        RayTriangleCallback callback(ray, castResults);
        for (Sector* sector : sectors) {
            if (sector->boundingBox.Intersects(box)) {
                sector->GetTrianglesInBox(box, &callback);
            }
        }
    }
    // Hits are appended, so true also counts entries castResults held before the call.
    return !castResults.empty();
}

Sector* Level::FindSectorOfTriangle(unsigned int triangleIndex) const {
    // This needs a loaded collision mesh. Intersect checks for one before calling.
    const ModelInfo* const model = collisionMesh->GetModelInfo(triangleIndex);
    if (model == nullptr) {
        return nullptr;
    }
    String name = model->name;
    name.ToLower();
    // The first sector in list order that holds the lower-cased name wins.
    for (Sector* sector : sectors) {
        if (sector->ContainsCollisionModel(name)) {
            return sector;
        }
    }
    return nullptr;
}

bool Level::Intersect(const Ray& ray, std::vector<IntersectionResult>& results, bool findSectors) const {
    Vector3 start;
    Vector3 end;
    ray.ToPoints(start, end);
    // Each thread's own list, kept from ray to ray and made with room for more hits than a ray
    // meets: a query of a steady frame allocates nothing.
    thread_local std::vector<RaycastResult> hits = Physics::HitList<RaycastResult>();
    hits.clear();
    const bool found = Physics::Instance()->FindAllIntersections(start, end, hits, true,
                                                                 Physics::COLLISION_FILTER_UNSPECIFIED);
    for (const RaycastResult& hit : hits) {
        IntersectionResult result;
        result.position = hit.collisionPoint;
        // The squared distance is used only for ordering, which needs no square root.
        result.distanceToRayStartSqr = (hit.collisionPoint - ray.origin).SquaredLength();
        result.triangleIndex = hit.triangleIndex;
        result.body = hit.body;
        // Sectors are looked up only when asked for and only for hits on this level's own mesh.
        // Other hits keep the result's default sector.
        if (findSectors && collisionMesh != nullptr && hit.body == collisionMesh) {
            result.sector = FindSectorOfTriangle(hit.triangleIndex);
        }
        results.push_back(result);
    }
    // The whole results vector is sorted, including any entries it held before the call.
    std::sort(results.begin(), results.end(), [](const IntersectionResult& a, const IntersectionResult& b) {
        return a.distanceToRayStartSqr < b.distanceToRayStartSqr;
    });
    // The flag is Physics' own answer, not whether results is empty.
    return found;
}

void Level::GetCollisionModels(std::vector<String>& names) const {
    if (collisionMesh == nullptr) {
        return;
    }
    for (const ModelInfo& model : collisionMesh->GetModels()) {
        // Names are appended as stored in the mesh, not lower-cased.
        names.push_back(model.name);
    }
}

void Level::UnloadCollision() {
    if (collisionMesh == nullptr) {
        return;
    }
    // The mesh leaves Physics before it is deleted, so the physics world holds no pointer to freed
    // memory.
    Physics::Instance()->RemoveStaticTriangleMesh(collisionMesh);
    delete collisionMesh;
    collisionMesh = nullptr;
}
