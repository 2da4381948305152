/*
 * Loads, owns and frees the crowd resources shared by every registered spectator group. Serialize
 * reads the settings and lists; when reading, it frees the old resources first and rebuilds them
 * after bounding the values. Create gives every animation entry its own copy of the one crowd
 * model. It then builds, for each mesh file, one mesh list per animation, bound to that
 * animation's skeleton. Each frame, Update advances the models, lets each group cull, then ranks
 * every unculled spectator by weighted camera distance and hands out detail levels in that order.
 * After a game state starts, CreateBillboardTextures captures flat pictures keyed by mesh,
 * animation, texture and phase; these are freed when the state ends.
 */
#include "Game/GameElements/SpectatorSettings.h"

#include "Game/Assets/AssetManager.h"
#include "Game/GameElements/BillboardCapture.h"
#include "Game/GameElements/Spectators.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Graphics/Granny/GrannyMeshTemplate.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Library/Graphics/Granny/GrannyScene.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Main/CastManager.h"
#include "Library/Math/Math.h"
#include "Library/Math/Random.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace {

using RS = RenderStates;

constexpr const char* SHADOW_TEXTURE = "<CP>/Misc/Textures/npc_shadow.tga";
// Every mip level the file has.
constexpr int ALL_MIP_LEVELS = 65535;
// Spectators behind the camera rank after everyone in front of it.
constexpr float BEHIND_CAMERA_PENALTY = 10000.0f;
constexpr int MIN_BILLBOARD_RESOLUTION = 8;

void ReleaseTexture(Texture*& texture) {
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}

// The list's "Count": read first and the list resized to it (never beyond the bound); the
// editor hides it.
template <typename T>
void SerializeCount(Serializer* serializer, std::vector<T>& list) {
    int count = static_cast<int>(list.size());
    if (!serializer->IsReading()) {
        serializer->Hint("hide", "");
    }
    serializer->Update("Count", &count);
    if (serializer->IsReading()) {
        if (count > SpectatorSettings::MAX_LIST_COUNT) {
            Warning("SpectatorSettings of <%s>: a list of %d entries is cut to %d", serializer->GetSourceName().c_str(),
                    count, SpectatorSettings::MAX_LIST_COUNT);
        }
        list.resize(static_cast<size_t>(std::clamp(count, 0, SpectatorSettings::MAX_LIST_COUNT)));
    }
}

// "1. AnimFile": the one-based entry number and the suffix.
struct EntryKey {
    char text[64];
    EntryKey(size_t index, const char* suffix) { std::snprintf(text, sizeof text, "%zu%s", index + 1, suffix); }
    operator const char*() const { return text; }
};

void SerializeUnsigned(Serializer* serializer, const char* key, unsigned& value) {
    int read = static_cast<int>(value);
    serializer->Update(key, &read);
    value = static_cast<unsigned>(std::max(read, 0));
}

}  // namespace

SpectatorSettings::SpectatorSettings() {
    // The crowd is not tested against the view as one object.
    SetStatus(STATUS_SELF_CULLING, true);
    // The discipline and ceremony states update and draw the crowd themselves.
    SetStatus(STATUS_NO_UPDATE, true);
    SetStatus(STATUS_NO_RENDER, true);
}

SpectatorSettings::~SpectatorSettings() {
    Destroy();
}

void SpectatorSettings::Add(Spectators* group) {
    // There is no duplicate check; the order of registration breaks ties between spectators at
    // equal weighted distance in AdjustLod.
    registeredSpecs.push_back(group);
}

void SpectatorSettings::Remove(Spectators* group) {
    // Only the first match is removed.
    const auto found = std::find(registeredSpecs.begin(), registeredSpecs.end(), group);
    if (found != registeredSpecs.end()) {
        registeredSpecs.erase(found);
    }
}

// ---- resources ----

void SpectatorSettings::Create() {
    TextureManager* const textureManager = TextureManager::Instance();
    // The shadow texture is loaded with a single level, where the crowd textures take every level
    // the file has.
    shadowTex = textureManager->Load(SHADOW_TEXTURE, 1, true, true);
    scene = new GrannyScene();
    BeginAllocGroup(ALLOCGROUP_PROPS_GEOMETRY_TEXTURES);
    for (SpectatorAnimation& entry : animations) {
        CreateAnimation(entry);
    }
    // This must follow the animation loop: the mesh lists read each animation's model and
    // skeleton.
    for (SpectatorMesh& entry : meshes) {
        CreateMeshLists(entry);
    }
    for (SpectatorTexture& entry : textures) {
        if (!entry.textureFile.IsEmpty()) {
            entry.texture = textureManager->Load(entry.textureFile.c_str(), ALL_MIP_LEVELS, true, true);
        }
    }
    EndAllocGroup();
}

void SpectatorSettings::CreateAnimation(SpectatorAnimation& entry) {
    // An entry without a model file or animation file keeps a null model, so later code skips it.
    if (modelFile.IsEmpty() || entry.animationFile.IsEmpty()) {
        return;
    }
    // Every animation entry gets its own instance of the same model file, created in the shared
    // scene.
    entry.model = AssetManager::CreateGrannyModel(modelFile.c_str(), nullptr, false, scene);
    if (entry.model == nullptr) {
        return;
    }
    entry.model->SetFrustumCullingEnabled(false);
    const unsigned trackersBefore = entry.model->GetAnimationTrackerCount();
    entry.animation = AssetManager::LoadGrannyAnimation(entry.animationFile.c_str(), entry.model, scene);
    if (entry.animation == nullptr) {
        return;
    }
    // The loader adds the tracker when the model's template lists the animation.
    entry.tracker = entry.model->GetAnimationTrackerCount() > trackersBefore
                        ? entry.model->GetAnimationTracker(entry.model->GetAnimationTrackerCount() - 1)
                        : entry.model->AddAnimationTracker(entry.animation);
    if (entry.tracker != nullptr) {
        entry.tracker->SetLoopCount(0);
        entry.tracker->StartForward();
    }
}

// One list per animation entry, empty for an animation without model, so that a spectator's
// animation index picks its own list even when an earlier animation failed to load.
void SpectatorSettings::CreateMeshLists(SpectatorMesh& entry) {
    if (entry.meshFile.IsEmpty()) {
        return;
    }
    // When the file fails to load, there are no templates, but the per-animation lists are still
    // made, and they stay empty.
    GrannyFile* const file = AssetManager::CreateGrannyFile(entry.meshFile.c_str(), nullptr, true, scene);
    std::vector<GrannyMeshTemplate*> templates;
    if (file != nullptr) {
        scene->GetMeshTemplates(file, templates);
    }
    entry.meshes.assign(animations.size(), {});
    for (size_t a = 0; a < animations.size(); ++a) {
        GrannyModel* const model = animations[a].model;
        if (model == nullptr) {
            continue;
        }
        for (GrannyMeshTemplate* meshTemplate : templates) {
            // Each mesh template yields a separate mesh for every animation, so one file with 3
            // templates and 2 loaded animations gives 6 meshes.
            GrannyMesh* const mesh = meshTemplate->CreateGrannyMesh();
            if (mesh == nullptr) {
                continue;
            }
            mesh->BindToSkeleton(model->GetSkeleton(), false);
            // The crowd texture chosen per spectator replaces the file's materials.
            mesh->ignoreMaterials = true;
            entry.meshes[a].push_back(mesh);
        }
    }
}

void SpectatorSettings::Destroy() {
    // Pictures go first. Models and meshes go before the scene they were created in. Pointers are
    // nulled and lists cleared, so calling this twice, as OnGameExit and then the destructor do,
    // frees nothing twice.
    DestroyBillboardTextures();
    for (SpectatorAnimation& entry : animations) {
        entry.animation = nullptr;
        entry.tracker = nullptr;
        delete entry.model;
        entry.model = nullptr;
    }
    for (SpectatorMesh& entry : meshes) {
        for (std::vector<GrannyMesh*>& list : entry.meshes) {
            for (GrannyMesh* mesh : list) {
                delete mesh;
            }
        }
        // Only the built meshes are cleared; the file names stay for the next Create.
        entry.meshes.clear();
    }
    for (SpectatorTexture& entry : textures) {
        ReleaseTexture(entry.texture);
    }
    delete scene;
    scene = nullptr;
    ReleaseTexture(shadowTex);
}

// ---- pictures ----

unsigned SpectatorSettings::CalcBillboardHash(unsigned mesh, unsigned animation, unsigned texture, float t) const {
    // A zero sample count is treated as one phase.
    const float samples = static_cast<float>(std::max(billboardNumAniSamples, 1u));
    const float phase = std::clamp(t, 0.0f, 1.0f);
    const unsigned phaseByte = static_cast<unsigned>(255.0f * std::floor(phase * samples) / samples);
    // Only the low eight bits of each index enter the key. For mesh 1, animation 2, texture 3 and
    // t 0.625 with 4 samples, floor(2.5) = 2 gives 255 * 2 / 4 = 127.5, cast to 127, so the key is
    // 0x0102037F.
    return (mesh & 0xFFu) << 24 | (animation & 0xFFu) << 16 | (texture & 0xFFu) << 8 | (phaseByte & 0xFFu);
}

RenderTarget* SpectatorSettings::GetBillboard(unsigned key) {
    RenderTarget* const* const found = billboardTextures.Get(key);
    // Null when no picture was captured under the key.
    return found != nullptr ? *found : nullptr;
}

void SpectatorSettings::CreateBillboardTextures() {
    DestroyBillboardTextures();
    // Set even when there turns out to be nothing to capture.
    hasBillboards = true;
    bool anything = false;
    for (unsigned m = 0; m < meshes.size() && !anything; ++m) {
        // Pictures are only made for meshes that head a LOD chain and have at least one texture;
        // without any, no capture is set up.
        anything = IsLod0Mesh(m) && GetNumRandomTextures(m) > 0;
    }
    if (!anything) {
        return;
    }
    BeginAllocGroup(ALLOCGROUP_PROPS_GEOMETRY_TEXTURES);
    {
        Matrix4 projection;
        // An orthographic box the size of one figure, with depths from 0 to 100.
        projection.BuildOrthogonal(characterWidth, characterHeight, 0.0f, 100.0f);
        // The figure's middle at the picture's centre, 30 units ahead, turned to face the eye.
        const Matrix4 view = Matrix4::CreateTranslation(0.0f, -0.5f * characterHeight, 30.0f);
        const BillboardCapture capture(projection, view, Matrix4::CreateRotationY(Math::PI), billboardResolution);
        // Every LOD-0 mesh is captured in every animation; CaptureBillboards skips the animations
        // that did not load.
        for (unsigned m = 0; m < meshes.size(); ++m) {
            if (!IsLod0Mesh(m)) {
                continue;
            }
            for (unsigned a = 0; a < animations.size(); ++a) {
                CaptureBillboards(capture, m, a);
            }
        }
    }
    EndAllocGroup();
}

// Needs the capture set up: the pictures of one mesh in one animation, every phase and
// texture.
void SpectatorSettings::CaptureBillboards(const BillboardCapture& capture, unsigned m, unsigned a) {
    const SpectatorAnimation& animation = animations[a];
    // A mesh whose lists were never built, for example because its file name is empty, has no list
    // for this animation.
    if (animation.model == nullptr || animation.tracker == nullptr || a >= meshes[m].meshes.size()) {
        return;
    }
    const std::vector<GrannyMesh*>& list = meshes[m].meshes[a];
    const float duration = animation.tracker->GetLocalDuration();
    const unsigned samples = std::max(billboardNumAniSamples, 1u);
    for (unsigned s = 0; s < samples; ++s) {
        // Each phase is sampled at its middle. With 4 samples, t is 0.125, 0.375, 0.625 and 0.875,
        // and the keys' phase bytes become 0, 63, 127 and 191.
        const float t = (static_cast<float>(s) + 0.5f) / static_cast<float>(samples);
        animation.tracker->Start(duration * t);
        // A zero-time update applies the pose set by Start without moving the animation on.
        animation.model->Update(0.0f);
        animation.model->DeformMeshes();
        const WorldPose* const pose = animation.model->GetWorldPose();
        for (unsigned k = 0; k < textures.size(); ++k) {
            // Only the textures that belong to this mesh are pictured.
            if (textures[k].meshIdx != m) {
                continue;
            }
            if (billboardTextures.GetSize() >= billboardTextures.GetTabSize()) {
                Error("SpectatorSettings: all %u picture slots are taken; mesh %u, animation %u, texture %u "
                      "go without",
                      BILLBOARD_SLOTS, m, a, k);
                // A full table ends this mesh and animation; any later pairs reach the same check
                // and report it too.
                return;
            }
            RenderTarget* const target = capture.NewTarget();
            billboardTextures.Add(CalcBillboardHash(m, a, k, t), target);
            RenderStatesBuffer states;
            states.Set(RS::TEXTURE, textures[k].texture, 0);
            capture.BeginImage(states);
            for (GrannyMesh* mesh : list) {
                if (pose != nullptr) {
                    mesh->DeformVertices(*pose);
                }
                // Every mesh in the list is drawn into the same picture, with the texture chosen
                // above.
                mesh->Render(nullptr);
            }
            states.Reset();
            capture.CopyInto(target);
        }
    }
}

void SpectatorSettings::DestroyBillboardTextures() {
    for (auto entry = billboardTextures.Begin(); entry != billboardTextures.End(); ++entry) {
        // The table owns the render targets, so each is deleted before the entries are cleared.
        delete entry.GetValue();
    }
    billboardTextures.Clear();
    hasBillboards = false;
}

// ---- every frame ----

void SpectatorSettings::Update(float deltaTime) {
    for (SpectatorAnimation& entry : animations) {
        if (entry.model != nullptr) {
            entry.model->Update(deltaTime);
        }
    }
    // LOD usage starts from zero each frame. The groups' culling must run before AdjustLod, which
    // skips the spectators marked culled.
    currentFreeLod = 0;
    for (LodLimit& limit : lodLimits) {
        limit.numUsed = 0;
    }
    for (Spectators* group : registeredSpecs) {
        group->DoCulling();
    }
    AdjustLod();
}

void SpectatorSettings::Render() {
    // The constructor sets no-render, so this only runs when a state calls it. It poses the
    // meshes, and the groups do the drawing.
    Deform();
}

void SpectatorSettings::Deform() {
    for (SpectatorAnimation& entry : animations) {
        if (entry.model != nullptr) {
            entry.model->DeformMeshes();
        }
    }
    for (SpectatorMesh& entry : meshes) {
        // The list for animation a is deformed with that animation's pose; a list without a posed
        // model is left as it was.
        for (size_t a = 0; a < entry.meshes.size() && a < animations.size(); ++a) {
            const GrannyModel* const model = animations[a].model;
            const WorldPose* const pose = model != nullptr ? model->GetWorldPose() : nullptr;
            if (pose == nullptr) {
                continue;
            }
            for (GrannyMesh* mesh : entry.meshes[a]) {
                mesh->DeformVertices(*pose);
            }
        }
    }
}

void SpectatorSettings::RenderShadows() {
    for (Spectators* group : registeredSpecs) {
        group->RenderShadows();
    }
}

void SpectatorSettings::SetLodSettings(float factor) {
    for (LodLimit& limit : lodLimits) {
        // A factor of 0.5 on a limit of 7 gives 3.5, cut to 3; a negative factor gives 0.
        limit.localMaxNum = static_cast<unsigned>(std::max(factor * static_cast<float>(limit.maxNum), 0.0f));
    }
}

// The limit is looked at only on the level being left: once a level is full, the next one
// takes at least one spectator, even with a limit of 0.
unsigned SpectatorSettings::GetNextFreeLod() {
    if (currentFreeLod >= lodLimits.size()) {
        return BILLBOARD_LOD;
    }
    // With limits {2, 0, 3}, the first two spectators get level 0. The third moves on to level 1
    // and takes it despite its limit of 0. The fourth moves on to level 2. After three more, the
    // level is full and every later one gets BILLBOARD_LOD until the next Update resets the
    // counts.
    if (lodLimits[currentFreeLod].numUsed >= lodLimits[currentFreeLod].localMaxNum) {
        ++currentFreeLod;
        if (currentFreeLod >= lodLimits.size()) {
            return BILLBOARD_LOD;
        }
    }
    ++lodLimits[currentFreeLod].numUsed;
    return currentFreeLod;
}

void SpectatorSettings::AdjustLod() {
    const Camera* const camera = CameraManager::Instance()->GetActiveCamera(0);
    if (camera == nullptr) {
        return;
    }
    sortItems.clear();
    for (unsigned g = 0; g < registeredSpecs.size(); ++g) {
        const std::vector<Spectators::Spectator>& group = registeredSpecs[g]->spectators;
        for (unsigned i = 0; i < group.size(); ++i) {
            if (group[i].isCulled) {
                continue;
            }
            Vector3 d = group[i].position - camera->position;
            const float length = d.FastLength();
            float weighted = length;
            if (length != 0.0f) {
                d /= length;
                const float c = camera->direction.DotProduct(d);
                // Straight ahead counts a fifth nearer than the edge of the view.
                weighted = c < 0.0f ? length + BEHIND_CAMERA_PENALTY : length * (0.8f + 0.2f * (1.0f - c));
            }
            // A position from data that is not a number goes last: the sort needs an order.
            sortItems.push_back(SortItem{g, i, std::isnan(weighted) ? FLT_MAX : weighted});
        }
    }
    // Equal distances keep the order of registration; ordered by their indices rather than by
    // a stable sort, whose buffer would be taken from the heap every frame.
    std::sort(sortItems.begin(), sortItems.end(), [](const SortItem& a, const SortItem& b) {
        if (a.distToCam != b.distToCam) {
            return a.distToCam < b.distToCam;
        }
        return a.originalGlobalIndex != b.originalGlobalIndex ? a.originalGlobalIndex < b.originalGlobalIndex
                                                              : a.originalIndex < b.originalIndex;
    });
    for (const SortItem& item : sortItems) {
        // Nearest first: the closest spectators take the first, most detailed levels until each
        // level's limit is used.
        registeredSpecs[item.originalGlobalIndex]->spectators[item.originalIndex].lodIndex = GetNextFreeLod();
    }
}

// ---- random choices ----

bool SpectatorSettings::IsLod0Mesh(unsigned mesh) const {
    // A mesh counts when it is the first entry of any chain.
    return std::any_of(meshLodChains.begin(), meshLodChains.end(),
                       [mesh](const MeshLodChain& chain) { return !chain.lod.empty() && chain.lod[0].meshIdx == mesh; });
}

unsigned SpectatorSettings::GetRandomAnimation(unsigned exclude) const {
    // With fewer than two animations, there is nothing to switch between.
    if (animations.size() < 2) {
        return 0;
    }
    float total = 0.0f;
    for (unsigned i = 0; i < animations.size(); ++i) {
        total += i != exclude ? animations[i].selectionProb : 0.0f;
    }
    const float x = total * Random::Unit();
    float sum = 0.0f;
    unsigned last = 0;
    for (unsigned i = 0; i < animations.size(); ++i) {
        if (i == exclude) {
            continue;
        }
        last = i;
        sum += animations[i].selectionProb;
        // Weights {1, 2, 1} with entry 0 excluded give a total of 3. A draw up to 2 picks 1, and
        // above it picks 2. When every weight is 0, the first entry that is not excluded is
        // picked.
        if (sum >= x) {
            return i;
        }
    }
    // Reached when rounding leaves the sum just under the draw.
    return last;
}

unsigned SpectatorSettings::GetNumRandomTextures(unsigned mesh) const {
    return static_cast<unsigned>(std::count_if(textures.begin(), textures.end(),
                                               [mesh](const SpectatorTexture& t) { return t.meshIdx == mesh; }));
}

// A mesh without textures gets 0, without a draw; callers ask for the count first.
unsigned SpectatorSettings::GetRandomTexture(unsigned mesh) const {
    std::vector<unsigned> candidates;
    for (unsigned i = 0; i < textures.size(); ++i) {
        if (textures[i].meshIdx == mesh) {
            candidates.push_back(i);
        }
    }
    if (candidates.empty()) {
        return 0;
    }
    return candidates[static_cast<size_t>(Random::Int(0, static_cast<int>(candidates.size())))];
}

bool SpectatorSettings::CanDrawCrowds() const {
    // Crowds need at least one animation and one LOD chain.
    return !animations.empty() && !meshLodChains.empty();
}

// ---- settings ----

void SpectatorSettings::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(MEMBER_NAME, name);
    serializer->Hint("filename", "");
    serializer->Update("ModelFile", modelFile);
    serializer->Update("Total Scale", &totalScale);
    serializer->Update("Min Scale Percent", &minScale);
    serializer->Update("Max Scale Percent", &maxScale);
    serializer->Update("CharacterHeight", &characterHeight);
    serializer->Update("CharacterWidth", &characterWidth);
    SerializeUnsigned(serializer, "Billboard Res", billboardResolution);
    SerializeUnsigned(serializer, "Billboard Num Ani Samples", billboardNumAniSamples);
    serializer->Update("Min Grey Tint", &minGreyTint);
    serializer->Update("Max Grey Tint", &maxGreyTint);
    serializer->Update("Change Animations", &changeAnimations);
    serializer->Update("Max Neighbour Distance", &maxNeighbourDistance);
    serializer->Update("Shadow Size Factor", &shadowSizeFactor);
    // Resources hang on the entries: free them while the lists still describe them.
    if (serializer->IsReading()) {
        // The lists are resized by the reads that follow, and a dropped entry would take its only
        // pointers to its resources with it.
        Destroy();
    }
    SerializeLists(serializer);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        // Bounding comes before anything uses the values; writing leaves the loaded resources
        // alone.
        BoundSettings();
        Create();
    }
}

void SpectatorSettings::SerializeLists(Serializer* serializer) {
    serializer->Section("Animations", "Animations");
    SerializeCount(serializer, animations);
    for (size_t i = 0; i < animations.size(); ++i) {
        SpectatorAnimation& entry = animations[i];
        serializer->Hint("filename", "");
        // The first animation's file is stored under "1. AnimFile".
        serializer->Update(EntryKey(i, ". AnimFile"), entry.animationFile);
        serializer->Update(EntryKey(i, ". Selection Prob"), &entry.selectionProb);
        SerializeUnsigned(serializer, EntryKey(i, ". Min PlayTime"), entry.minPlayTime);
        SerializeUnsigned(serializer, EntryKey(i, ". Max PlayTime"), entry.maxPlayTime);
    }
    serializer->SectionEnd();
    serializer->Section("Meshes", "Meshes");
    SerializeCount(serializer, meshes);
    for (size_t i = 0; i < meshes.size(); ++i) {
        serializer->Hint("filename", "");
        serializer->Update(EntryKey(i, ". MeshFile"), meshes[i].meshFile);
    }
    serializer->SectionEnd();
    serializer->Section("Textures", "Textures");
    SerializeCount(serializer, textures);
    for (size_t i = 0; i < textures.size(); ++i) {
        serializer->Hint("filename", "");
        serializer->Update(EntryKey(i, ". TextureFile"), textures[i].textureFile);
        SerializeUnsigned(serializer, EntryKey(i, ". MeshIndex"), textures[i].meshIdx);
    }
    serializer->SectionEnd();
    serializer->Section("MeshLodChains", "MeshLodChains");
    SerializeCount(serializer, meshLodChains);
    for (size_t i = 0; i < meshLodChains.size(); ++i) {
        const EntryKey section(i, ". Mesh LODs");
        serializer->Section(section, section);
        std::vector<SpectatorMeshLod>& chain = meshLodChains[i].lod;
        SerializeCount(serializer, chain);
        for (size_t j = 0; j < chain.size(); ++j) {
            SerializeUnsigned(serializer, EntryKey(j, ". Mesh Index"), chain[j].meshIdx);
        }
        serializer->SectionEnd();
    }
    serializer->SectionEnd();
    serializer->Section("LodLimits", "LodLimits");
    SerializeCount(serializer, lodLimits);
    for (size_t i = 0; i < lodLimits.size(); ++i) {
        SerializeUnsigned(serializer, EntryKey(i, ". LOD - Max Num Objects"), lodLimits[i].maxNum);
        if (serializer->IsReading()) {
            // The scaled limit starts equal to the read one, until SetLodSettings applies a
            // factor.
            lodLimits[i].localMaxNum = lodLimits[i].maxNum;
        }
    }
    serializer->SectionEnd();
}

void SpectatorSettings::BoundSettings() {
    // No phase at all would divide by zero; more phases than slots could never be kept.
    billboardNumAniSamples = std::clamp(billboardNumAniSamples, 1u, BILLBOARD_SLOTS);
    billboardResolution = static_cast<unsigned>(
        std::clamp(static_cast<int>(std::min(billboardResolution, 1u << 16)), MIN_BILLBOARD_RESOLUTION,
                   MAX_BILLBOARD_RESOLUTION));
}

// ---- hooks ----

void SpectatorSettings::OnGameInit() {
    // Without a "Global" cast, the settings are not added to any cast.
    if (Cast* global = CastManager::Instance()->GetCast("Global")) {
        global->AddMember(this, MEMBER_NAME, false, false);
    }
}

void SpectatorSettings::OnGameExit() {
    Destroy();
}

void SpectatorSettings::OnGameStateInit() {
    SetLodSettings(1.0f);
}

void SpectatorSettings::OnGameStateExit() {
    // Pictures last for one game state; OnAfterGameStateInit captures them again.
    DestroyBillboardTextures();
}

void SpectatorSettings::OnAfterGameStateInit() {
    BeginAllocGroup(ALLOCGROUP_PROPS_GEOMETRY_TEXTURES);
    // The limits are reset to the full limits read from the settings.
    CreateBillboardTextures();
    SetLodSettings(1.0f);
    // The level's geometry exists by now.
    for (Spectators* group : registeredSpecs) {
        group->FindShadowFaces();
    }
    EndAllocGroup();
}
