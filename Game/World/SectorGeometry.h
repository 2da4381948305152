#pragma once
#include "Game/World/SectorObject.h"
#include "Library/Threads/CriticalSection.h"
#include "Library/Util/String.h"

#include <vector>

class Level;
class MaterialAttributes;
class MeshAttributes;
class StreamingModel;

// A sector's render geometry: one streamed level model, loaded through the streaming-model
// manager from the platform twin of the file the settings name, with the mesh and material
// attributes that settings and tools attach to its meshes by name ("geometry|mesh" and
// "geometry|mesh|material").
//
// The geometry's own lock guards whether it is loaded; its sector's lock, when taken, is
// always taken first.
class SectorGeometry : public SectorObject {
public:
    static constexpr const char* CLASS_NAME = "SectorGeometry";

    // Lets level files create sector geometry by its class name; a second call changes nothing.
    static void Register();

    SectorGeometry();
    ~SectorGeometry() override;

    // The geometry file, texture folder, switches and the box. Once read, only the names
    // derived from the file stay (the model file and the resource name).
    void Serialize(Serializer* serializer, const char* name) override;
    // Brings the model's attributes and box up once the model has meshes, then updates it.
    void Update(float deltaTime) override;
    // Queues the model's meshes once the model and its textures are ready.
    void Render() override;

    void Load() override;
    void Unload() override;
    bool IsLoaded() const override;
    void SetSector(Sector* newSector) override;
    void SetCameraPosition(const Vector3& position) override;
    // Length of the first geometry file found among the model, platform and common names;
    // 0, reported, when there is none.
    unsigned int GetRequiredMemory(bool forPC) const override;
    void GetAdditionalResourceFiles(FileNameSet& files, bool forPC) override;
    void GetTextures(std::set<Texture*>& textures) override;
    bool AreTexturesReady() override;
    bool IsDataReady() override;
    void ParseChildren() override;
    void GetTrianglesInBox(const AABB& box, TriangleTreeCallback* callback) override;

    // Derives the platform, model and resource names from commonFile.
    void OnPathsChanged();
    // The model file; the flag says it is one.
    String GetGeometryFile(bool& isGimg) const;
    // Registers mesh and material attributes for every mesh of the loaded model.
    void CreateAttributes();
    // The box and sphere around the model's meshes.
    void CalcBoundingSphere();

    StreamingModel* GetModel() const { return gimgModel; }
    const std::vector<MeshAttributes*>& GetMeshAttributes() const { return meshAttributes; }
    const std::vector<MaterialAttributes*>& GetMaterialAttributes() const { return materialAttributes; }

    // The file as the settings name it (a "<CP>/" path), until the derived names exist.
    String commonFile;
    String platformFile;
    // The model file that is loaded.
    String gimgFile;
    // Empty: the level's default texture folder.
    String textureDirectory;
    bool enabled = true;

private:
    // The level whose settings apply: the sector's, else the level being played.
    Level* GetLevel() const;
    // The model, when it exists and has streamed in.
    StreamingModel* ReadyModel() const;

    StreamingModel* gimgModel = nullptr;
    bool isLoaded = false;
    bool meshAttributesCreated = false;
    std::vector<MeshAttributes*> meshAttributes;
    std::vector<MaterialAttributes*> materialAttributes;
    mutable CriticalSection lock;
};
