#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Util/HashTable.h"
#include "Library/Util/PointerCalcHash.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <vector>

class AnimationTracker;
class BillboardCapture;
class GrannyAnimation;
class GrannyMesh;
class GrannyModel;
class GrannyScene;
class RenderTarget;
class Spectators;
class Texture;

// The crowd resources and the level-of-detail budget shared by every spectator group: one
// skeleton model instance per crowd animation (all spectators showing an animation share its
// phase and its skinned vertices), the spectator meshes skinned onto each of them, the
// textures, the mesh detail chains and the per-level limits, the pictures that stand in for
// far spectators, and the ground shadow texture. Each frame it lets every group cull its
// spectators, ranks the visible ones of all groups by view-weighted distance and hands out the
// detail levels in that order until each level's limit is used; the rest become pictures.
// It is a game element so that it is serialised and reached like the elements it serves; the
// discipline and ceremony states update and draw it themselves.
class SpectatorSettings : public Singleton<SpectatorSettings>, public GameElement {
public:
    static constexpr const char* MEMBER_NAME = "SpectatorSettings";
    // The detail level of a spectator drawn as a picture.
    static constexpr unsigned BILLBOARD_LOD = 0xB111B0ADu;
    // The picture table's fixed size.
    static constexpr unsigned BILLBOARD_SLOTS = 512;
    // Meshes, animations and textures are numbered in eight bits of a picture's key; no list
    // read from a file grows beyond this.
    static constexpr int MAX_LIST_COUNT = 256;
    // Pictures are captured in the frame buffer: their edge stays well inside it.
    static constexpr int MAX_BILLBOARD_RESOLUTION = 256;

    struct SpectatorAnimation {
        String animationFile;
        GrannyAnimation* animation = nullptr;
        GrannyModel* model = nullptr;
        AnimationTracker* tracker = nullptr;
        float selectionProb = 1.0f;
        unsigned minPlayTime = 2;
        unsigned maxPlayTime = 4;
    };
    struct SpectatorMesh {
        String meshFile;
        // One list per animation that has a model, in animation order.
        std::vector<std::vector<GrannyMesh*>> meshes;
    };
    struct SpectatorTexture {
        String textureFile;
        Texture* texture = nullptr;
        unsigned meshIdx = 0;
    };
    struct SpectatorMeshLod {
        unsigned meshIdx = 0;
    };
    struct MeshLodChain {
        std::vector<SpectatorMeshLod> lod;
    };
    struct LodLimit {
        unsigned maxNum = 50;
        unsigned localMaxNum = 50;
        unsigned numUsed = 0;
    };
    struct SortItem {
        unsigned originalGlobalIndex = 0;
        unsigned originalIndex = 0;
        float distToCam = 0.0f;
    };

    using BillboardTable = HashTable<unsigned, RenderTarget*, PointerCalcHash<unsigned>>;

    ~SpectatorSettings() override;

    void Serialize(Serializer* serializer, const char* name) override;
    // Advances the animations, culls every group and hands out the detail levels.
    void Update(float deltaTime) override;
    // Skins the crowd meshes for this frame.
    void Render() override;
    // The crowd shadows of this frame, drawn by the world after the level.
    void RenderShadows();

    void Add(Spectators* group);
    void Remove(Spectators* group);
    void Create();
    void Destroy();
    void CreateBillboardTextures();
    void DestroyBillboardTextures();
    void Deform();
    void SetLodSettings(float factor);
    unsigned GetNextFreeLod();
    void AdjustLod();
    unsigned CalcBillboardHash(unsigned mesh, unsigned animation, unsigned texture, float t) const;
    bool IsLod0Mesh(unsigned mesh) const;
    unsigned GetRandomAnimation(unsigned exclude) const;
    unsigned GetRandomTexture(unsigned mesh) const;
    unsigned GetNumRandomTextures(unsigned mesh) const;
    // The picture under the key; null when none was made.
    RenderTarget* GetBillboard(unsigned key);
    // Whether anything can be drawn at all: an animation to pick and a mesh chain.
    bool CanDrawCrowds() const;

    // Registers the settings as a member of the "Global" cast (the cast must exist).
    void OnGameInit();
    void OnGameExit();
    void OnGameStateInit();
    void OnGameStateExit();
    void OnAfterGameStateInit();

    bool HasBillboards() const { return hasBillboards; }
    const std::vector<Spectators*>& GetRegisteredSpecs() const { return registeredSpecs; }

    String modelFile;
    float characterHeight = 1.5f;
    float characterWidth = 0.8f;
    float totalScale = 1.0f;
    float minScale = 0.8f;
    float maxScale = 1.2f;
    float minGreyTint = 0.8f;
    float maxGreyTint = 1.0f;
    float maxNeighbourDistance = 15.0f;
    bool changeAnimations = false;
    unsigned billboardNumAniSamples = 5;
    std::vector<SpectatorAnimation> animations;
    std::vector<SpectatorMesh> meshes;
    std::vector<SpectatorTexture> textures;
    std::vector<MeshLodChain> meshLodChains;
    std::vector<LodLimit> lodLimits;
    BillboardTable billboardTextures{BILLBOARD_SLOTS};
    Texture* shadowTex = nullptr;
    float shadowSizeFactor = 4.0f;
    unsigned currentFreeLod = 0;
    unsigned billboardResolution = 128;
    GrannyScene* scene = nullptr;

private:
    friend class Singleton<SpectatorSettings>;
    SpectatorSettings();

    void CreateAnimation(SpectatorAnimation& entry);
    void CreateMeshLists(SpectatorMesh& entry);
    void CaptureBillboards(const BillboardCapture& capture, unsigned mesh, unsigned animation);
    // Keeps the values read from a file within what the crowd can hold.
    void BoundSettings();
    void SerializeLists(Serializer* serializer);

    std::vector<Spectators*> registeredSpecs;
    std::vector<SortItem> sortItems;
    bool hasBillboards = false;
};
