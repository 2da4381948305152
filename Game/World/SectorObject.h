#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Math/AABB.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/String.h"

#include <set>

class Ray;
class Sector;
class Texture;
class TriangleTreeCallback;

// Data that a sector loads, unloads and asks for readiness: its geometry and anything else that
// streams with it. A sector object is driven through its sector (or, when it loads with the
// level, once by the level), never by the game element container, which is why it starts out of
// the container's update and render passes.
class SectorObject : public GameElement {
public:
    // Resource file names are compared as text, the way the disc builder lists them.
    struct FileNameOrder {
        bool operator()(const String& a, const String& b) const;
    };
    using FileNameSet = std::set<String, FileNameOrder>;

    SectorObject();
    // Leaves its sector, so that the sector never walks a deleted object.
    ~SectorObject() override;

    void Update(float deltaTime) override = 0;
    void Render() override = 0;

    virtual void Load() = 0;
    virtual void Unload() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void SetSector(Sector* newSector);
    virtual void SetCameraPosition(const Vector3& position);
    // Bytes the object's data takes once loaded (for the disc budget); nothing by default.
    virtual unsigned int GetRequiredMemory(bool forPC) const;
    virtual void GetAdditionalResourceFiles(FileNameSet& files, bool forPC);
    virtual bool Intersect(const Ray& ray, Vector3& hit);
    virtual void GetTextures(std::set<Texture*>& textures);
    virtual bool AreTexturesReady();
    virtual bool IsDataReady();
    virtual void ParseChildren();
    // True makes the level load the object once and its sector leave it alone.
    virtual bool IsLoadWithLevel() const;
    // False keeps the object's box out of its sector's box.
    virtual bool HasValidBoundingVolume() const;
    virtual void GetTrianglesInBox(const AABB& box, TriangleTreeCallback* callback);

    Sector* GetSector() const { return sector; }

    Vector3 currentCameraPos = Vector3::ZERO;
    String resourceFilename;
    // An editor display switch, kept with the settings.
    bool renderBoundingBox = false;
    AABB boundingBox;
    Vector3 boundingBoxCenter = Vector3::ZERO;

protected:
    Sector* sector = nullptr;
};
