#pragma once
#include "Library/Base/Object.h"
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Library/Math/Matrix4.h"
#include "Library/Util/String.h"

#include <vector>

class GrannyAnimation;
class GrannyMeshTemplate;
class GrannyModel;
class GrannySkeleton;
class Model;

// A stored model shared by its instances: its skeleton, the mesh templates of its bindings and
// the animations whose track groups carry its name.
class GrannyModelTemplate : public Object {
public:
    explicit GrannyModelTemplate(const Gr2Model* model);
    ~GrannyModelTemplate() override;
    GrannyModelTemplate(const GrannyModelTemplate&) = delete;
    GrannyModelTemplate& operator=(const GrannyModelTemplate&) = delete;

    GrannyModel* InstantiateModel();
    // A plain model of plain meshes: no skeleton, no animation; it outlives the template.
    Model* CreateModel(bool createIndexBuffer, bool createBatches, bool createDefaultMaterials);

    int GetMeshBindingsCount() const { return static_cast<int>(meshTemplates.size()); }
    GrannyMeshTemplate* GetBoundMeshTemplate(int i) const { return meshTemplates[static_cast<unsigned>(i)]; }
    void AddMeshTemplate(GrannyMeshTemplate* mesh) { meshTemplates.push_back(mesh); }
    int GetAnimationCount() const { return static_cast<int>(animations.size()); }
    GrannyAnimation* GetAnimation(int i) const { return animations[static_cast<unsigned>(i)]; }
    void AddAnimation(GrannyAnimation* animation) { animations.push_back(animation); }
    bool HasAnimation(const GrannyAnimation* animation) const;
    // Every copy of the animation leaves the list.
    void RemoveAnimation(const GrannyAnimation* animation);

    GrannySkeleton* GetSkeleton() const { return skeleton; }
    const Gr2Model* GetGrannyModel() const { return grannyModel; }
    const Matrix4& GetMatrix() const { return matrix; }
    String originalFileName;

private:
    const Gr2Model* grannyModel;
    GrannySkeleton* skeleton;
    std::vector<GrannyAnimation*> animations;
    std::vector<GrannyMeshTemplate*> meshTemplates;
    Matrix4 matrix;
};
