/*
 * Drives one sector of a level: its load state, the children it updates and draws, and the
 * collision model names it claims. ParseChildren gathers the render objects and sector objects
 * from the sector's cast, and the level calls it before any loading. Load and Unload change the
 * requested state under the lock and load or unload the objects that do not load with the level.
 * Update settles a pending change once every object's data is ready, and Render draws the children
 * only while the sector is loaded.
 */
#include "Game/World/Sector.h"

#include "Game/World/Level.h"
#include "Game/World/SectorObject.h"
#include "Game/World/World.h"
#include "Library/Base/ObjectHierarchy.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/ModelAttributes.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Math/Sphere.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// A status bit the element classes give their own meaning; sectors set it.
constexpr GameElement::StatusFlag STATUS_SECTOR_0X80 = static_cast<GameElement::StatusFlag>(0x80);

// Index 2 gives the key "CollisionModelName 2"; the buffer is large enough for any int.
String CollisionModelKey(int index) {
    char key[48];
    std::snprintf(key, sizeof key, "CollisionModelName %d", index);
    return String(key);
}

// Only the first match, compared by address, is removed; an item that is not in the list leaves
// the list unchanged.
template <class T>
void EraseFirst(std::vector<T*>& list, const void* item) {
    const auto at = std::find(list.begin(), list.end(), item);
    if (at != list.end()) {
        list.erase(at);
    }
}

} // namespace

void Sector::Register() {
    FactoryRegister<GameElement, Sector>::RegisterOnce(CLASS_NAME);
}

Sector::Sector() {
    // The level drives its sectors; the container must not update or draw them a second time.
    SetStatus(STATUS_NO_RENDER | STATUS_NO_UPDATE, true);
    ClearStatus(STATUS_DEFAULT_0X40, true);
    SetStatus(STATUS_SECTOR_0X80, true);
}

Sector::~Sector() {
    Unload();
    if (level != nullptr) {
        level->RemoveSector(this);
    }
    // Each sector object's back pointer is cleared, so no object reaches the sector after it is
    // gone.
    for (SectorObject* const object : sectorData) {
        object->SetSector(nullptr);
    }
}

void Sector::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    if (serializer->IsWriting() || serializer->IsUpdating()) {
        // One empty name more than there are gives an editor a free slot to fill in.
        int count = static_cast<int>(collisionModelNames.size()) + 1;
        serializer->Update("ColModelCount", &count);
        for (int i = 0; i < count; ++i) {
            // With the names A and B the count is 3: keys 0 and 1 hold A and B, and key 2 holds
            // the empty free slot.
            String modelName = i + 1 < count ? collisionModelNames[static_cast<size_t>(i)] : String("");
            serializer->Update(CollisionModelKey(i).c_str(), modelName);
        }
    } else {
        int count = 0;
        serializer->Update("ColModelCount", &count);
        // A negative or very large count reads no names at all instead of reading thousands of
        // keys.
        if (count < 0 || count > MAX_COLLISION_MODELS) {
            Warning("Sector %s: collision model count %d out of range, read none", name != nullptr ? name : "",
                           count);
            count = 0;
        }
        collisionModelNames.clear();
        for (int i = 0; i < count; ++i) {
            String modelName;
            serializer->Update(CollisionModelKey(i).c_str(), modelName);
            // Empty names, including the free slot written above, are dropped, so writing and then
            // reading back leaves the list unchanged.
            if (modelName.GetLength() != 0) {
                collisionModelNames.push_back(modelName);
            }
        }
    }
    serializer->SectionEnd();
}

void Sector::LoadObjects(bool load) {
    for (SectorObject* const object : sectorData) {
        // Objects that load with the level are left to the level's own loading.
        if (!object->IsLoadWithLevel()) {
            load ? object->Load() : object->Unload();
        }
    }
}

void Sector::Load() {
    {
        ScopedLock guard(lock);
        // A second Load with no Unload between them does nothing.
        if (lastState) {
            return;
        }
        changeOnDataReady = true;
        lastState = true;
        LoadObjects(true);
        // A load takes effect at once: drawing waits for the data through the level's test.
        changeOnDataReady = false;
        isLoaded = true;
    }
    // Outside the lock, each child gets one update with no elapsed time, before the sector's next
    // Update reaches it.
    for (RenderObject* const child : children) {
        child->Update(0.0f);
    }
}

void Sector::Unload() {
    ScopedLock guard(lock);
    if (!lastState) {
        return;
    }
    changeOnDataReady = true;
    // isLoaded drops at once, so Render stops drawing now; the pending flag stays raised until an
    // Update finds the data ready.
    lastState = false;
    LoadObjects(false);
    isLoaded = false;
}

void Sector::Update(float deltaTime) {
    ScopedLock guard(lock);
    // Until every sector object reports its data ready, Update keeps the state that Load or Unload
    // left.
    if (changeOnDataReady && IsDataReady()) {
        isLoaded = lastState;
        changeOnDataReady = false;
    }
    // An unloaded sector updates none of its children.
    if (!isLoaded) {
        return;
    }
    for (RenderObject* const child : children) {
        child->Update(deltaTime);
    }
}

void Sector::Render() {
    ScopedLock guard(lock);
    if (!isLoaded) {
        return;
    }
    for (RenderObject* const child : children) {
        child->Render();
    }
}

bool Sector::IsDataReady() {
    for (SectorObject* const object : sectorData) {
        if (!object->IsDataReady()) {
            return false;
        }
    }
    return true;
}

void Sector::ParseChildren(std::vector<ModelAttributes*>& models) {
    // The sector's own lists are rebuilt from scratch, while models is only appended to, so the
    // caller's earlier entries stay.
    sectorData.clear();
    children.clear();
    Cast* const cast = CastManager::Instance()->FindCastFromObject(this);
    if (cast == nullptr) {
        return;
    }
    std::vector<Object*> below;
    {
        // The hierarchy is owned here and freed once flattened; a cast that builds none leaves the
        // sector with no objects.
        const std::unique_ptr<ObjectHierarchy> hierarchy(cast->CreateHierarchy(this));
        if (hierarchy != nullptr) {
            hierarchy->Flatten(below);
        }
    }
    for (Object* const object : below) {
        // The flattened list contains the sector itself.
        if (object == this) {
            continue;
        }
        // Model attributes go only to the caller; an object that is both a render object and a
        // sector object ends up in both lists.
        if (auto* const model = dynamic_cast<ModelAttributes*>(object)) {
            models.push_back(model);
            continue;
        }
        if (auto* const renderObject = dynamic_cast<RenderObject*>(object)) {
            children.push_back(renderObject);
        }
        if (auto* const sectorObject = dynamic_cast<SectorObject*>(object)) {
            sectorData.push_back(sectorObject);
        }
    }
    for (SectorObject* const object : sectorData) {
        // An object parsed under a loaded sector is loaded here, and one under an unloaded sector
        // is unloaded; objects that load with the level keep their state.
        if (!object->IsLoadWithLevel() && object->IsLoaded() != isLoaded) {
            isLoaded ? object->Load() : object->Unload();
        }
        object->ParseChildren();
        object->SetSector(this);
    }
    UpdateBoundingBox();
}

void Sector::SetCameraPosition(const Vector3& position) {
    for (SectorObject* const object : sectorData) {
        object->SetCameraPosition(position);
    }
}

AABB Sector::CalcBoundingBox() const {
    AABB box;
    for (const SectorObject* const object : sectorData) {
        if (object->HasValidBoundingVolume()) {
            box.AddAABB(object->boundingBox);
        }
    }
    return box;
}

void Sector::UpdateBoundingBox() {
    boundingBox = CalcBoundingBox();
    // The sphere is derived from the box, so the two always describe the same region.
    boundingSphere = boundingBox.GetEnclosingSphere();
}

void Sector::GetTrianglesInBox(const AABB& box, TriangleTreeCallback* callback) {
    for (SectorObject* const object : sectorData) {
        // Objects whose box misses the query box are skipped without visiting their triangles.
        if (object->boundingBox.Intersects(box)) {
            object->GetTrianglesInBox(box, callback);
        }
    }
}

bool Sector::ContainsCollisionModel(const String& modelName) const {
    for (const String& name : collisionModelNames) {
        // Only the stored name is lowered, and modelName is compared as given: a stored "Rock"
        // matches "rock" but not "Rock".
        String lower = name;
        lower.ToLower();
        if (lower == modelName) {
            return true;
        }
    }
    return false;
}

void Sector::RemoveSectorObject(SectorObject* object) {
    EraseFirst(sectorData, object);
    // The cast yields the address stored among the children, which for a class with several bases
    // can differ from the SectorObject address.
    EraseFirst(children, static_cast<RenderObject*>(object));
}

void Sector::DetermineLod0Sector() {
    // The sector's own level groups it; one not (yet) parsed by a level asks the level being
    // played, as the world sees it.
    const Level* const owner = level != nullptr ? level : World::Instance()->activeLevel;
    std::vector<Level::LodItem> group;
    if (owner != nullptr) {
        owner->GetLodGroup(this, group);
    }
    lod0Sector = this;
    // A sector alone in its group, or with no level to ask, stands for itself.
    if (group.size() <= 1) {
        return;
    }
    // Only a strictly nearer start replaces the choice, so equal ranges keep the first in
    // level order.
    const Level::LodItem* nearest = &group.front();
    for (const Level::LodItem& item : group) {
        if (item.minDist < nearest->minDist) {
            nearest = &item;
        }
    }
    // Start distances of 50, 0 and 0, in level order, choose the second sector.
    lod0Sector = nearest->sector;
}
