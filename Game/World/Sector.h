#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Math/AABB.h"
#include "Library/Threads/CriticalSection.h"
#include "Library/Util/String.h"

#include <vector>

class Level;
class ModelAttributes;
class SectorObject;
class TriangleTreeCallback;

// One piece of a level: the game element that groups the objects named below it in the level's
// settings. Its render objects are updated and drawn through it, its sector objects (geometry
// and other streamed data) are loaded, unloaded and asked for readiness through it, and it
// names the collision models that belong to it, so that a hit on the level's collision mesh
// can be traced back to a sector.
//
// Loading is asked for (Load, Unload) and takes effect at once when loading, but an unload only
// takes effect on the first Update that finds the data settled, so that streaming may finish
// while the game runs. The sector's lock guards the three state flags and the loading of its
// objects; it is always taken before any lock of a sector object, never after one.
class Sector : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "Sector";
    // Collision model names beyond this count in the settings are damaged data, not a sector.
    static constexpr int MAX_COLLISION_MODELS = 4096;

    // Lets level files create sectors by their class name; a second call changes nothing.
    static void Register();

    Sector();
    // Unloads, leaves its level and detaches its sector objects.
    ~Sector() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    void Load();
    void Unload();
    // True when every sector object's data is ready; a sector without objects is ready.
    bool IsDataReady();
    // Collects the objects named below the sector in its cast: model attributes into models,
    // render objects into children, sector objects into sectorData; brings the sector objects
    // to the sector's state and attaches them. A sector in no cast collects nothing.
    void ParseChildren(std::vector<ModelAttributes*>& models);
    void SetCameraPosition(const Vector3& position);
    // The union of the boxes of the sector objects that have a valid one; empty without any.
    AABB CalcBoundingBox() const;
    // Stores CalcBoundingBox and makes the bounding sphere enclose it.
    void UpdateBoundingBox();
    void GetTrianglesInBox(const AABB& box, TriangleTreeCallback* callback);
    // Whether one of the sector's collision model names, lower-cased, is modelName; callers
    // pass lower-case names.
    bool ContainsCollisionModel(const String& modelName) const;
    // Forgets the object (its first occurrence among the sector objects and among the
    // children).
    void RemoveSectorObject(SectorObject* object);
    // Chooses the sector that stands for level of detail 0 of this sector's group.
    void DetermineLod0Sector();

    // The state Update and Render act on.
    bool IsLoaded() const { return isLoaded; }
    // The requested state: true after Load, false after Unload.
    bool IsLoadRequested() const { return lastState; }
    // Whether a change of the effective state waits for the data to be ready.
    bool IsChangePending() const { return changeOnDataReady; }

    std::vector<RenderObject*> children;
    std::vector<SectorObject*> sectorData;
    // The owning level; set by the level when it parses its cast.
    Level* level = nullptr;
    AABB boundingBox;
    // Names inside the level's collision file.
    std::vector<String> collisionModelNames;
    Sector* lod0Sector = nullptr;

private:
    // Loads or unloads every sector object that does not load with the level.
    void LoadObjects(bool load);

    bool isLoaded = false;
    bool lastState = false;
    bool changeOnDataReady = false;
    CriticalSection lock;
};
