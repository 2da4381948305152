#pragma once
#include "Library/Graphics/3d/Model.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Sphere.h"

#include <memory>
#include <vector>

class AnimationLayer;
class AnimationTracker;
class Frustum;
class GrannyAnimation;
class GrannyFile;
class GrannyMesh;
class GrannyMeshTemplate;
class GrannyScene;
class GrannySkeleton;
class LocalPose;
class ModelInstance;
class WorldPose;

// The animated model: a model instance driven by one tracker per animation, optional layers
// blended over the main pose, a world pose, and meshes skinned on the CPU (or following one bone
// rigidly). Every frame it advances its clock, samples the active animations, builds the world
// pose, extracts the root motion when asked, and culls itself; drawing skins the visible meshes
// once per sampled pose and draws them opaque first, alpha last in reverse.
//
// Its clock is read back from its instance each frame, so the hourly recentring of the
// runtime's clocks (which moves instance and control clocks together) moves it too.
class GrannyModel : public Model {
public:
    enum ModelType { TYPE_UNKNOWN = 0, TYPE_STATIC = 1, TYPE_ANIMATED = 2 };

    // Takes the instance.
    GrannyModel(ModelInstance* modelInstance, GrannyModelTemplate* modelTemplate);
    ~GrannyModel() override;
    GrannyModel(const GrannyModel&) = delete;
    GrannyModel& operator=(const GrannyModel&) = delete;

    // The model's own keys and nothing more: poses and trackers are rebuilt by whoever plays it.
    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override { Render(nullptr); }
    void Render(Technique* technique) override;

    void SynchronizeAnimationTrackersWithModelTemplate();
    AnimationTracker* AddAnimationTracker(GrannyAnimation* animation);
    unsigned int GetAnimationTrackerCount() const { return static_cast<unsigned>(animationTrackers.size()); }
    AnimationTracker* GetAnimationTracker(unsigned int i) const;
    AnimationTracker* GetAnimationTracker(const char* name) const;
    AnimationLayer* AddAnimationLayer(float weightNone, float weightAll);
    int GetAnimationLayerCount() const { return static_cast<int>(animationLayers.size()); }
    // Counted from 1; null outside.
    AnimationLayer* GetAnimationLayer(int layer) const;
    bool AreAnimationsActive() const { return AreAnimationsActive(0); }
    bool AreAnimationsActive(int minLayer) const;

    void EnableVda(bool enable) { isVdaEnabled = enable; }
    bool IsVdaEnabled() const { return isVdaEnabled; }
    const Vector3& GetVdaMotion() const { return vdaMotion; }
    const Matrix3& GetVdaRotation() const { return vdaRotation; }
    void GetAccumulatedVdaMatrix(Matrix4& m, float time);
    // The model's clock, as the runtime's recentring leaves it.
    float GetClock() const;
    const Matrix4& GetWorldMatrix() const { return matrix; }

    void GetPosedBoneMatrix(int bone, Matrix4& outMatrix) const;
    void GetCompositeBoneMatrix(int bone, Matrix4& outMatrix) const;
    void GetWorldSpaceBoneMatrix(int bone, Matrix4& outMatrix) const;

    void AddMesh(GrannyMesh* newMesh, bool rigidBinding);
    void SetMeshTemplates(GrannyFile* grannyFile, GrannyScene* scene);
    int FindGrannyMesh(const char* meshName) const;
    GrannyMesh* GetGrannyMesh(int i) const;
    const std::vector<int>& GetRenderOrder() const { return renderOrder; }
    const Sphere& GetBoundingSphere() const { return boundingSphere; }
    // The bounding sphere where the model stands, grown by its largest scale.
    Sphere GetWorldBoundingSphere() const;
    bool IsVisible() const { return isVisible; }
    bool IsDeformed() const { return isDeformed; }
    void SetFrustumCullingEnabled(bool enabled) { frustumCullingEnabled = enabled; }
    // What meshes bound to this model's bones from outside it are skinned with: its skeleton
    // and the pose of its last update (null before one).
    GrannySkeleton* GetSkeleton() const { return skeleton; }
    const WorldPose* GetWorldPose() const { return worldPose.get(); }

    void BindToSkeleton(GrannySkeleton* newSkeleton);
    void BindGrannyMeshToSkeleton(MeshBinding& binding);
    void BindMeshes();
    void BindMeshSetToGrannyModel(ModelType type);
    void InitMeshTemplates();
    void UpdateRenderOrder();
    void DeformMeshes();
    void ComputeVisibility();
    void ComputeBoundingSphere();

    ModelInstance* GetMainModelInstance() const { return mainModelInstance.get(); }

    // The camera frustum of the active level when it culls, else null (no level, or culling off).
    // The world sets it; until then no model is culled.
    static void SetActiveLevelFrustum(const Frustum* frustum);

private:
    void SetModelClocks();
    void SamplePose();
    void SampleLayers();
    void SampleLayerAtLocalStart(int layerIndex, LocalPose& start) const;

    std::unique_ptr<ModelInstance> mainModelInstance;
    std::vector<AnimationLayer*> animationLayers;
    std::vector<int> renderOrder;
    std::vector<AnimationTracker*> animationTrackers;
    GrannySkeleton* skeleton = nullptr;
    std::unique_ptr<WorldPose> worldPose;
    float currentTime = 0.0f;
    bool isVdaEnabled = false;
    bool isDeformed = true;
    bool wasAnimated = false;
    Vector3 vdaMotion;
    Matrix3 vdaRotation;
    bool frustumCullingEnabled = true;
    bool isVisible = true;
    Sphere boundingSphere;
    std::vector<GrannyMeshTemplate*> meshTemplates;
};
