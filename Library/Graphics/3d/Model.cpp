/*
 * Draws a set of meshes it owns under its world matrix and scale, and carries attached models
 * along with it. Each mesh binding may own a matrix, and removing a binding or destroying the
 * model deletes its mesh and that matrix. Update, which SetScale also calls, places each enabled
 * attached model from this model's matrix, the attachment's bone matrix and its offset. Render
 * pushes and pops the world matrix stack around the meshes, so it leaves the stack as it found it.
 */
#include "Library/Graphics/3d/Model.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Quaternion.h"
#include "Library/Serialization/Serializer.h"

Model::Model(GrannyModelTemplate* modelTemplate_) : modelTemplate(modelTemplate_) {}

Model::~Model() {
    // The meshes and their matrices are deleted along with the attachment records.
    ClearMeshes();
    for (AttachedModel* attachment : attachedModels) {
        delete attachment;
    }
}

void Model::Serialize(Serializer* serializer, const char*) {
    // Only the matrix is serialized; the scale, the meshes and the attachments are not.
    serializer->Update("Matrix", &matrix);
}

void Model::SetScale(const Vector3& newScale) {
    scale = newScale;
    // Updating at once pushes the new scale to the attached models.
    Update(0.0f);
}

void Model::Update(float) {
    // A disabled model leaves its attached models where they are.
    if (enabled) {
        UpdateAttachedModels();
    }
}

void Model::Render() {
    Render(nullptr);
}

void Model::Render(Technique* technique) {
    if (!enabled) {
        return;
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    graphics->MultMatrix(matrix, MATRIXSTACK_WORLD);
    // The scale goes on last, so that it applies first: along the model's own axes.
    graphics->MultMatrix(Matrix4::CreateScale(scale), MATRIXSTACK_WORLD);
    for (const MeshBinding& binding : meshes) {
        if (binding.visible && binding.mesh != nullptr) {
            binding.mesh->Render(technique);
        }
    }
    graphics->PopMatrix(MATRIXSTACK_WORLD);
}

void Model::CalculateMatrix(AttachedModel* attachedModel, Matrix4& m) {
    // The product order is this model's matrix, then the bone matrix, then the attachment's own
    // offset.
    m = matrix * attachedModel->boneMatrix * attachedModel->offset;
}

void Model::AddMesh(Mesh* mesh) {
    // The model owns the new binding's mesh and deletes it in RemoveMeshAt or ClearMeshes.
    meshes.push_back({mesh, true, true, -1, nullptr});
}

Mesh* Model::GetMesh(int i) const {
    return IsIndex(i) ? meshes[static_cast<size_t>(i)].mesh : nullptr;
}

int Model::FindMesh(Mesh* mesh) const {
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i].mesh == mesh) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Model::RemoveMeshAt(int i) {
    if (!IsIndex(i)) {
        Error("Model has no mesh %d\n", i);
        return;
    }
    const auto at = meshes.begin() + i;
    // The erase shifts every later binding down by one, so stored indices past i become stale.
    delete at->mesh;
    delete at->matrix;
    meshes.erase(at);
}

void Model::RemoveMesh(Mesh* mesh) {
    // A mesh that is not bound does nothing, silently.
    const int i = FindMesh(mesh);
    if (i >= 0) {
        RemoveMeshAt(i);
    }
}

void Model::ClearMeshes() {
    for (const MeshBinding& binding : meshes) {
        delete binding.mesh;
        delete binding.matrix;
    }
    meshes.clear();
}

void Model::SetMeshVisible(int i, bool visible) {
    if (IsIndex(i)) {
        meshes[static_cast<size_t>(i)].visible = visible;
    }
}

void Model::UpdateAttachedModels() {
    for (AttachedModel* attachment : attachedModels) {
        Model* attached = attachment->model;
        if (attached == nullptr || !attached->IsEnabled()) {
            continue;
        }
        Matrix4 m;
        CalculateMatrix(attachment, m);
        attached->SetPosition(m.GetTranslation());
        // Position and rotation come from the combined matrix, but the scale is copied from this
        // model. SetScale on the attached model runs its own Update, so the change passes on down
        // nested attachments.
        attached->SetRotation(Quaternion(m.GetRotation()));
        attached->SetScale(scale);
    }
}
