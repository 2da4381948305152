#pragma once
#include "Library/Graphics/RenderObject.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"

#include <cstddef>
#include <vector>

class GrannyModelTemplate;
class Mesh;
class Technique;

// A drawable object made of meshes it owns, placed by its world matrix with a per-axis scale
// applied first; models hung on its bones follow it. The base of the animated models.
class Model : public RenderObject {
public:
    // One mesh of the model; a rigid binding moves with one bone as a whole.
    struct MeshBinding {
        Mesh* mesh;          // owned
        bool rigidBinding;
        bool visible;
        int boneIndex;       // -1 for none
        Matrix4* matrix;     // the bone matrix of a rigid binding, owned; null for none
    };

    // A model that follows one bone of this one at a fixed offset.
    class AttachedModel {
    public:
        AttachedModel(Model* model, int boneIndex, const Matrix4& offset)
            : model(model), boneIndex(boneIndex), offset(offset) {}
        AttachedModel(const AttachedModel&) = delete;
        AttachedModel& operator=(const AttachedModel&) = delete;

        Model* model;
        int boneIndex;
        Matrix4 offset;
        Matrix4 boneMatrix;
    };

    // The template may be null.
    explicit Model(GrannyModelTemplate* modelTemplate);
    // Deletes the meshes, their binding matrices and the attachment records.
    ~Model() override;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // One key, "Matrix", for the world matrix; no section of its own.
    void Serialize(Serializer* serializer, const char* name) override;
    const Vector3& GetScale() const override { return scale; }
    // Stores the scale and updates at once with no time passing, so that dependants follow.
    void SetScale(const Vector3& newScale) override;
    // Moves the attached models along while enabled.
    void Update(float deltaTime) override;
    void Render() override;
    // Draws every visible binding's mesh in order under the world matrix and the scale.
    virtual void Render(Technique* technique);
    // m = world matrix x bone matrix x offset.
    virtual void CalculateMatrix(AttachedModel* attachedModel, Matrix4& m);

    // Takes the mesh as a visible rigid binding without a bone.
    void AddMesh(Mesh* mesh);
    // Null outside the list.
    Mesh* GetMesh(int i) const;
    int GetMeshCount() const { return static_cast<int>(meshes.size()); }
    const MeshBinding& GetMeshBinding(int i) const { return meshes[static_cast<std::size_t>(i)]; }
    // Index of the first binding of the mesh, -1 when none.
    int FindMesh(Mesh* mesh) const;
    // Deletes the binding's mesh and matrix; later bindings move down.
    void RemoveMeshAt(int i);
    void RemoveMesh(Mesh* mesh);
    void ClearMeshes();
    void SetMeshVisible(int i, bool visible);

    bool IsEnabled() const { return enabled; }
    GrannyModelTemplate* GetModelTemplate() const { return modelTemplate; }

protected:
    void UpdateAttachedModels();
    bool IsIndex(int i) const { return i >= 0 && static_cast<std::size_t>(i) < meshes.size(); }

    bool enabled = true;
    std::vector<MeshBinding> meshes;
    std::vector<AttachedModel*> attachedModels;  // owned records
    GrannyModelTemplate* modelTemplate;
    Vector3 scale = Vector3(1.0f, 1.0f, 1.0f);
};
