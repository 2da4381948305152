#include "Game/World/Level.h"

#include "Game/Physics/Physics.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/Lighting/ShadowManager.h"
#include "Library/Math/Ray.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>

namespace {

// The same path with its extension (after the last '.' of the last path piece) replaced, or
// the extension appended when it has none.
String WithExtension(const String& path, const char* extension) {
    const char* const text = path.c_str() != nullptr ? path.c_str() : "";
    const char* dot = nullptr;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '.') {
            dot = c;
        } else if (*c == '/' || *c == '\\') {
            dot = nullptr;
        }
    }
    String result;
    if (dot == nullptr) {
        result = text;
        result += ".";
    } else {
        result.CopyFrom(text, static_cast<u32>(dot - text + 1));
    }
    result += extension;
    return result;
}

bool Exists(const String& path) {
    return path.GetLength() != 0 && FileSystem::Instance()->FileExists(path.c_str(), true);
}

} // namespace

Level::Level() = default;

Level::~Level() {
    UnloadCollision();
}

void Level::Serialize(Serializer* serializer, const char* name) {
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
    serializer->Section("PolyCount", name);
    serializer->Update("Limit PC", &polyLimitPC);
    serializer->Update("Limit Wii", &polyLimitWii);
    serializer->SectionEnd();
    SerializeShadowDefaults(serializer, name);
    SerializeWater(serializer, name);
    serializer->SectionEnd();
    if (!serializer->IsReading()) {
        return;
    }
    OnCollisionFileChanged();
    // Only the first name a level receives loads its mesh: a later read of the same settings
    // must not rebuild the collision world under the running level.
    if (collisionFileBefore.GetLength() == 0 && commonFile.GetLength() != 0) {
        LoadCollision();
    }
    ApplyShadowDefaults();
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
    fogStartFader.Update(deltaTime);
    fogEndFader.Update(deltaTime);
}

void Level::Render() {}

void Level::OnCollisionFileChanged() {
    if (commonFile.GetLength() == 0) {
        platformFile = "";
        colbinFile = "";
        return;
    }
    FileSystem* const files = FileSystem::Instance();
    platformFile = files->DecodePath(commonFile.c_str());
    const String commonFolder = files->DecodePath("<CP>/");
    const String platformFolder = files->DecodePath("<PP>/");
    platformFile.ReplaceNoCase(commonFolder.c_str(), platformFolder.c_str(), 0, false);
    colbinFile = WithExtension(platformFile, "colbin");
}

String Level::GetCollisionFile(bool& isColBin) const {
    isColBin = Exists(colbinFile);
    if (isColBin) {
        return colbinFile;
    }
    if (Exists(platformFile)) {
        return platformFile;
    }
    if (Exists(commonFile)) {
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
    UnloadCollision();
    // Only the prebuilt form can be read at run time; the source forms are the tools' input.
    if (isColBin) {
        collisionMesh = new StaticTriangleMesh(file.c_str());
        Physics::Instance()->AddStaticTriangleMesh(collisionMesh);
    }
}

bool Level::Intersect(const Ray& ray, std::vector<IntersectionResult>& results, bool /*findSectors*/) const {
    Vector3 start;
    Vector3 end;
    ray.ToPoints(start, end);
    std::vector<RaycastResult> hits;
    hits.reserve(16);
    const bool found = Physics::Instance()->FindAllIntersections(start, end, hits, true,
                                                                 Physics::COLLISION_FILTER_UNSPECIFIED);
    for (const RaycastResult& hit : hits) {
        IntersectionResult result;
        result.position = hit.collisionPoint;
        result.distanceToRayStartSqr = (hit.collisionPoint - ray.origin).SquaredLength();
        result.triangleIndex = hit.triangleIndex;
        result.body = hit.body;
        results.push_back(result);
    }
    std::sort(results.begin(), results.end(), [](const IntersectionResult& a, const IntersectionResult& b) {
        return a.distanceToRayStartSqr < b.distanceToRayStartSqr;
    });
    return found;
}

void Level::UnloadCollision() {
    if (collisionMesh == nullptr) {
        return;
    }
    Physics::Instance()->RemoveStaticTriangleMesh(collisionMesh);
    delete collisionMesh;
    collisionMesh = nullptr;
}
