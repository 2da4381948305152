/*
 * Loads one sector's geometry as a streamed model and ties per-mesh and per-material attribute
 * objects to it. Serialize reads the settings and derives the model file name through
 * OnPathsChanged. Load asks the streaming-model manager for the model with a texture folder, and
 * Unload hands the reference back and detaches the attributes from their meshes. Update waits
 * until the model reports ready and has meshes, then computes the box and sphere and creates the
 * attributes once per load. Render and SetCameraPosition reach the model only while it is ready,
 * and the lock is held across Load, Unload and IsLoaded.
 */
#include "Game/World/SectorGeometry.h"

#include "Game/World/Level.h"
#include "Game/World/PlatformFile.h"
#include "Game/World/Sector.h"
#include "Game/World/World.h"
#include "Library/Base/ObjectHierarchy.h"
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/File/Filename.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/MeshAttributes.h"
#include "Library/Graphics/3d/MeshAttributesManager.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/MaterialAttributesManager.h"
#include "Library/Graphics/ModelStreaming/StreamingModel.h"
#include "Library/Graphics/ModelStreaming/StreamingModelManager.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Math/Sphere.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/StringOps.h"

#include <algorithm>
#include <memory>

namespace {

// Folder names are the same when they differ only in case and in which delimiter separates
// their pieces.
bool SameFolder(const String& a, const String& b) {
    // A null buffer counts as empty, so two empty names compare equal.
    const char* left = a.c_str() != nullptr ? a.c_str() : "";
    const char* right = b.c_str() != nullptr ? b.c_str() : "";
    for (; *left != '\0' && *right != '\0'; ++left, ++right) {
        // A delimiter matches any other delimiter; every other pair of characters matches when
        // their lower-case forms are equal.
        const bool bothDelimiters = Filename::IsDelimiter(*left) && Filename::IsDelimiter(*right);
        if (!bothDelimiters && StringOps::ToLower(*left) != StringOps::ToLower(*right)) {
            return false;
        }
    }
    // The names are equal only when both end together: "Tex" against "Tex/" fails because one
    // string still has a character left.
    return *left == *right;
}

// Joins parent and child with '|', and a null part counts as empty: "Road" and "Mesh01" give
// "Road|Mesh01".
String ChildId(const char* parent, const String& child) {
    String id = parent != nullptr ? parent : "";
    id += "|";
    id += child.c_str() != nullptr ? child.c_str() : "";
    return id;
}

template <class T>
void AppendOnce(std::vector<T*>& list, T* item) {
    // Null and already-listed pointers are skipped, so repeated creation calls that return the
    // same object leave one entry.
    if (item != nullptr && std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

} // namespace

void SectorGeometry::Register() {
    FactoryRegister<GameElement, SectorGeometry>::RegisterOnce(CLASS_NAME);
}

SectorGeometry::SectorGeometry() {
    ClearStatus(STATUS_DEFAULT_0X40 | STATUS_DEFAULT_0X20, true);
}

SectorGeometry::~SectorGeometry() {
    // Gives the model reference back and detaches the attributes if the geometry is destroyed
    // while loaded.
    Unload();
}

void SectorGeometry::Serialize(Serializer* serializer, const char* name) {
    // The box goes through locals. On write they carry the current box; on read they collect the
    // two corners before the box is rebuilt from them.
    Vector3 boxMin = boundingBox.minVertex;
    Vector3 boxMax = boundingBox.maxVertex;
    serializer->Section(CLASS_NAME, name);
    serializer->Hint("filename", "");
    serializer->Update("Geometry File", commonFile);
    serializer->Hint("foldername", "");
    serializer->Update("Texture Directory", textureDirectory);
    serializer->Update("Render BoundingBox", &renderBoundingBox);
    serializer->Update("Enabled", &enabled);
    serializer->Hint("hide", "");
    serializer->Update("AABB min", &boxMin);
    serializer->Hint("hide", "");
    serializer->Update("AABB max", &boxMax);
    serializer->SectionEnd();
    if (!serializer->IsReading()) {
        return;
    }
    boundingBox = AABB(boxMin, boxMax);
    // Without a geometry file the derived names keep whatever they held.
    if (commonFile.GetLength() == 0) {
        return;
    }
    OnPathsChanged();
    // Only the derived names are needed from here on; the settings' own names would only
    // take room for every sector of the level.
    commonFile = "";
    platformFile = "";
    const Level* const level = GetLevel();
    // A folder equal to the level default is stored as empty; Load then falls back to that
    // default, so the model gets the same textures.
    if (level != nullptr && SameFolder(textureDirectory, level->defaultTexturePath)) {
        textureDirectory = "";
    }
}

Level* SectorGeometry::GetLevel() const {
    if (sector != nullptr && sector->level != nullptr) {
        return sector->level;
    }
    return World::Instance()->activeLevel;
}

StreamingModel* SectorGeometry::ReadyModel() const {
    // Null unless the model exists and its state is ready, so callers never touch a model that is
    // still streaming.
    return gimgModel != nullptr && gimgModel->GetState() == RESOURCE_STATE_READY ? gimgModel : nullptr;
}

void SectorGeometry::OnPathsChanged() {
    // Makes sure the folder ends with a delimiter before it is used as a texture path.
    Filename::CheckTrailingPathDelimiter(textureDirectory);
    // The model file is the platform name with the "gimg" extension, and the resource name is the
    // common name in lower case.
    platformFile = PlatformFile::FromCommon(commonFile);
    gimgFile = PlatformFile::WithExtension(platformFile, "gimg");
    resourceFilename = commonFile;
    resourceFilename.ToLower();
}

String SectorGeometry::GetGeometryFile(bool& isGimg) const {
    // Always the gimg file, so the flag is always set.
    isGimg = true;
    return gimgFile;
}

void SectorGeometry::Load() {
    ScopedLock guard(lock);
    String texturePath = textureDirectory;
    // An empty folder falls back to the level default, and stays empty when there is no level.
    if (texturePath.GetLength() == 0) {
        if (const Level* const level = GetLevel()) {
            texturePath = level->defaultTexturePath;
        }
    }
    // A second load must not keep a second reference that no unload gives back.
    if (gimgModel == nullptr) {
        gimgModel = StreamingModelManager::Instance()->Load(gimgFile.c_str(), texturePath.c_str());
    }
    // Set even when the manager returns no model; Update and Render then wait, because ReadyModel
    // stays null.
    isLoaded = true;
}

void SectorGeometry::Unload() {
    ScopedLock guard(lock);
    if (gimgModel != nullptr) {
        // Releases the one reference Load took, then forgets the pointer so the next Load asks
        // again.
        gimgModel->RemoveReference();
        gimgModel = nullptr;
    }
    isLoaded = false;
    // Cleared so that the first ready Update after the next load recomputes the bounds and
    // registers attributes for the new meshes.
    meshAttributesCreated = false;
    // The attributes stay registered for the next load; only the meshes they point at go.
    for (MeshAttributes* const attributes : meshAttributes) {
        attributes->SetMesh(nullptr);
    }
    for (MaterialAttributes* const attributes : materialAttributes) {
        attributes->SetMaterial(nullptr);
        attributes->SetMesh(nullptr);
    }
}

bool SectorGeometry::IsLoaded() const {
    ScopedLock guard(lock);
    return isLoaded;
}

void SectorGeometry::Update(float deltaTime) {
    if (!enabled || !IsLoaded()) {
        return;
    }
    StreamingModel* const model = ReadyModel();
    if (model == nullptr) {
        return;
    }
    // Attributes are made once per load, and only after the ready model reports meshes; until then
    // each frame tries again.
    if (!meshAttributesCreated) {
        std::vector<Mesh*> meshes;
        model->GetMeshes(meshes);
        if (!meshes.empty()) {
            // The bounds come first and replace the box read from the settings.
            CalcBoundingSphere();
            CreateAttributes();
            meshAttributesCreated = true;
        }
    }
    model->Update(deltaTime);
}

void SectorGeometry::Render() {
    if (!enabled || !IsLoaded()) {
        return;
    }
    StreamingModel* const model = ReadyModel();
    // Nothing is drawn until the textures have streamed in as well.
    if (model == nullptr || !model->AreTexturesReady()) {
        return;
    }
    const Level* const level = GetLevel();
    // Without a level, culling is switched off on the model rather than left in its previous
    // setting.
    const bool culling = level != nullptr && level->frustumCullingEnabled;
    model->EnableFrustumCulling(culling);
    if (culling) {
        model->SetCullingFrustum(level->currentCameraFrustum);
    }
    model->Render();
}

void SectorGeometry::SetCameraPosition(const Vector3& position) {
    // The position is kept even while the model is not ready, though only a ready model is told of
    // it.
    currentCameraPos = position;
    if (StreamingModel* const model = ReadyModel()) {
        model->SetCameraPosition(position);
    }
}

void SectorGeometry::CreateAttributes() {
    // Nothing is created before Load or after Unload.
    if (!IsLoaded() || gimgModel == nullptr) {
        return;
    }
    std::vector<Mesh*> meshes;
    gimgModel->GetMeshes(meshes);
    MeshAttributesManager* const meshManager = MeshAttributesManager::Instance();
    MaterialAttributesManager* const materialManager = MaterialAttributesManager::Instance();
    for (Mesh* const mesh : meshes) {
        // Names follow the geometry: element "Sector3" with mesh "Road" gives "Sector3|Road", and
        // that mesh's material "Asphalt" gives "Sector3|Road|Asphalt".
        const String meshId = ChildId(GetName(), mesh->GetName());
        // Kept in the lists as a re-parse of the cast would find them, so that an unload
        // detaches them from the meshes that go with the model.
        AppendOnce(meshAttributes,
                   meshManager->CreateMeshAttributes(meshId.c_str(), mesh, true, World::LEVEL_CAST_NAME));
        for (unsigned int i = 0; i < mesh->GetBatchCount(); ++i) {
            BaseMaterial* const material = mesh->GetBatchMaterial(i);
            // Batches without a material get no material attributes.
            if (material == nullptr) {
                continue;
            }
            const String materialId = ChildId(meshId.c_str(), material->GetName());
            AppendOnce(materialAttributes, materialManager->CreateMaterialAttributes(materialId.c_str(), material, mesh,
                                                                                     true, World::LEVEL_CAST_NAME));
        }
    }
}

void SectorGeometry::SetSector(Sector* newSector) {
    // After the base stores the sector, each material attributes object is renamed to sit under
    // its mesh attributes' current name.
    SectorObject::SetSector(newSector);
    MeshAttributesManager* const meshManager = MeshAttributesManager::Instance();
    for (MaterialAttributes* const attributes : materialAttributes) {
        // Detached attributes, as left by Unload, are skipped, and so are those whose mesh has no
        // attributes.
        if (attributes->mesh == nullptr || attributes->material == nullptr) {
            continue;
        }
        const MeshAttributes* const meshAttributes = meshManager->GetAttributes(attributes->mesh);
        if (meshAttributes == nullptr) {
            continue;
        }
        const String newId = ChildId(meshAttributes->GetName(), attributes->material->GetName());
        // Names that already match are skipped, so the manager's ID table is touched only on a
        // real change.
        if (attributes->HasName(newId.c_str())) {
            continue;
        }
        attributes->SetName(newId.c_str());
        // The manager re-keys the object under the new name, alongside the object's own rename.
        MaterialAttributesManager::Instance()->ChangeMaterialID(attributes, newId.c_str());
    }
}

void SectorGeometry::ParseChildren() {
    // Cleared first, so that without the level cast both lists end up empty rather than stale.
    meshAttributes.clear();
    materialAttributes.clear();
    Cast* const cast = CastManager::Instance()->FindCast(World::LEVEL_CAST_NAME);
    if (cast == nullptr) {
        return;
    }
    std::vector<Object*> below;
    // The hierarchy rooted at this element is owned here and freed on return; flattening yields
    // every object below it.
    const std::unique_ptr<ObjectHierarchy> hierarchy(cast->CreateHierarchy(this));
    hierarchy->Flatten(below);
    for (Object* const object : below) {
        // Material attributes are tested first, so an object goes into at most one list.
        if (auto* const material = dynamic_cast<MaterialAttributes*>(object)) {
            materialAttributes.push_back(material);
        } else if (auto* const mesh = dynamic_cast<MeshAttributes*>(object)) {
            meshAttributes.push_back(mesh);
        }
    }
}

void SectorGeometry::CalcBoundingSphere() {
    // Reset first, so with no model the box and sphere describe the reset box; otherwise the box
    // grows to hold each mesh's box.
    boundingBox.Reset();
    if (gimgModel != nullptr) {
        std::vector<Mesh*> meshes;
        gimgModel->GetMeshes(meshes);
        for (Mesh* const mesh : meshes) {
            boundingBox.AddAABB(mesh->GetAABB());
        }
    }
    boundingSphere = boundingBox.GetEnclosingSphere();
    // The centre is the midpoint of the corners: min (0,0,0) and max (4,2,6) give (2,1,3).
    boundingBoxCenter = (boundingBox.minVertex + boundingBox.maxVertex) * 0.5f;
}

bool SectorGeometry::IsDataReady() {
    // No model means nothing to wait for, so the geometry counts as ready.
    return gimgModel == nullptr || gimgModel->GetState() == RESOURCE_STATE_READY;
}

bool SectorGeometry::AreTexturesReady() {
    if (gimgModel == nullptr) {
        return true;
    }
    // Textures count as ready only once the model itself is ready.
    return gimgModel->GetState() == RESOURCE_STATE_READY && gimgModel->AreTexturesReady();
}

void SectorGeometry::GetTextures(std::set<Texture*>& textures) {
    // Textures come from the listed material attributes, not from the model, so empty lists add
    // nothing.
    for (const MaterialAttributes* const attributes : materialAttributes) {
        attributes->GetTextures(textures);
    }
}

void SectorGeometry::GetTrianglesInBox(const AABB& box, TriangleTreeCallback* callback) {
    if (gimgModel != nullptr) {
        gimgModel->GetTrianglesInBox(box, callback);
    }
}

void SectorGeometry::GetAdditionalResourceFiles(FileNameSet&, bool) {}

unsigned int SectorGeometry::GetRequiredMemory(bool forPC) const {
    FileSystem* const files = FileSystem::Instance();
    // Tried in the order model, platform, common; the first name that exists once converted for
    // the chosen platform decides the size.
    for (const String* const name : {&gimgFile, &platformFile, &commonFile}) {
        const String platformName = Filename::ConvertToPlatform(*name, forPC);
        if (PlatformFile::Exists(platformName)) {
            return files->FileLength(platformName.c_str(), true);
        }
    }
    Error("No geometry file found");
    return 0;
}
