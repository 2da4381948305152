#include "Library/Graphics/Granny/GrannyModelTemplate.h"

#include "Library/GrannyKit/GrannyKit.h"
#include "Library/GrannyKit/KitTransform.h"
#include "Library/GrannyKit/ModelInstance.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/Model.h"
#include "Library/Graphics/Granny/GrannyMeshTemplate.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Platform/AllocScope.h"

#include <algorithm>

// Wraps one stored model: it copies the model's name and initial placement, builds its skeleton,
// and later instantiates animated GrannyModels or plain Models from the mesh templates and
// animations the scene attaches.
GrannyModelTemplate::GrannyModelTemplate(const Gr2Model* model) : grannyModel(model), skeleton(nullptr) {
    if (model == nullptr) {
        // Even with no stored model there is a skeleton, so GetSkeleton never gives null; name and
        // matrix keep their defaults.
        skeleton = new GrannySkeleton(nullptr);
        return;
    }
    const Gr2Model stored = *model;
    SetName(stored.Name != nullptr ? stored.Name : "");
    // The stored initial placement, as a composite 4×4, becomes the matrix each instantiated model
    // starts from.
    KitTransform::FromStored(stored.InitialPlacement).BuildComposite4x4(matrix);
    skeleton = new GrannySkeleton(stored.Skeleton);
}

GrannyModelTemplate::~GrannyModelTemplate() { delete skeleton; }

GrannyModel* GrannyModelTemplate::InstantiateModel() {
    ModelInstance* instance = nullptr;
    {
        // The runtime instance is created in the geometry group on the second arena, like the
        // model's meshes and pose.
        const AllocScope scope({.hint = HEAPHINT_MEM2, .group = ALLOCGROUP_PROPS_GEOMETRY_TEXTURES});
        instance = GrannyInstantiateModel(grannyModel);
    }
    return new GrannyModel(instance, this);
}

Model* GrannyModelTemplate::CreateModel(bool createIndexBuffer, bool createBatches, bool createDefaultMaterials) {
    Model* model = new Model(this);
    for (GrannyMeshTemplate* mesh : meshTemplates) {
        // Each bound mesh template yields one new plain mesh, in binding order.
        model->AddMesh(mesh->CreateMesh(createIndexBuffer, createBatches, createDefaultMaterials));
    }
    return model;
}

bool GrannyModelTemplate::HasAnimation(const GrannyAnimation* animation) const {
    return std::find(animations.begin(), animations.end(), animation) != animations.end();
}

void GrannyModelTemplate::RemoveAnimation(const GrannyAnimation* animation) {
    animations.erase(std::remove(animations.begin(), animations.end(), animation), animations.end());
}
