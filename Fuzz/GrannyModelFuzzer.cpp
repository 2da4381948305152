// Feeds arbitrary bytes to the model runtime as a model file on the disc, loaded as the game
// loads a level's or a rider's model: meshes, materials with the textures the file embeds,
// skeletons, models and animations. Every model made from it is instantiated, its animations
// started and run for a few frames, its bones read and drawn on the headless renderer; every
// model also becomes a plain model once. Then the file is unloaded. Any out-of-bounds access,
// undefined behaviour, leak or hang is a finding.

#include "Console/gx/GXDevice.h"
#include "Console/os/HostAllocScope.h"
#include "Fuzz/FuzzDisc.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/3d/Model.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderObject.h"
#include "Library/Graphics/TextureManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

constexpr const char* MODEL_ON_DISC = "common/Models/Fuzz.gr2";
constexpr const char* MODEL_PATH = "<CP>/Models/Fuzz.gr2";
// A folder to look for the textures a model names: with none the runtime leaves every texture
// out, embedded ones too.
constexpr const char* TEXTURE_FOLDER = "<CP>/Textures";
constexpr int MODEL_FRAMES = 3;
constexpr float MODEL_FRAME_SECONDS = 0.4f;

volatile float modelSink = 0.0f;

void ReadBones(const GrannyModel& model) {
    const GrannySkeleton* const skeleton = model.GetSkeleton();
    const int bones = skeleton != nullptr ? skeleton->GetBoneCount() : 0;
    for (int bone = 0; bone < bones; ++bone) {
        Matrix4 posed;
        model.GetPosedBoneMatrix(bone, posed);
        Matrix4 world;
        model.GetWorldSpaceBoneMatrix(bone, world);
        modelSink = modelSink + posed.entry[12] + world.entry[13];
    }
}

// A whole frame with the object in it, as the game draws one: the render thread has drawn it
// before the object's buffers can go.
void DrawFrame(RenderObject& object) {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->BeginRender();
    object.Render();
    graphics->EndRender();
    graphics->Present();
    graphics->Sync();
}

void Animate(GrannyModelTemplate& modelTemplate) {
    const std::unique_ptr<GrannyModel> model(modelTemplate.InstantiateModel());
    if (model == nullptr) {
        return;
    }
    model->SynchronizeAnimationTrackersWithModelTemplate();
    for (unsigned int i = 0; i < model->GetAnimationTrackerCount(); ++i) {
        // Forward and backward in turn, so that both ends of every curve are sampled.
        AnimationTracker* const tracker = model->GetAnimationTracker(i);
        if (i % 2 == 0) {
            tracker->StartForward();
        } else {
            tracker->StartReverse();
        }
    }
    for (int frame = 0; frame < MODEL_FRAMES; ++frame) {
        model->Update(MODEL_FRAME_SECONDS);
        ReadBones(*model);
        DrawFrame(*model);
    }
    modelSink = modelSink + model->GetBoundingSphere().radius;
}

void MakePlain(GrannyModelTemplate& modelTemplate) {
    const std::unique_ptr<Model> plain(modelTemplate.CreateModel(true, true, true));
    if (plain != nullptr) {
        DrawFrame(*plain);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzDisc::Mount("common/Models");
    FileSystem::Instance()->SetShortcut("<CP>", "common", false);
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    if (!GraphicsManager::Instance()->Init()) {
        std::abort();
    }
    TextureManager::Instance()->Init();
    Granny::Instance()->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzDisc::Write(MODEL_ON_DISC, data, size);
    Granny* const granny = Granny::Instance();
    GrannyFile* const file = granny->Load(MODEL_PATH, TEXTURE_FOLDER, 0);
    if (file != nullptr) {
        std::vector<GrannyModelTemplate*> templates;
        granny->GetModelTemplates(file, templates);
        for (GrannyModelTemplate* modelTemplate : templates) {
            Animate(*modelTemplate);
            MakePlain(*modelTemplate);
        }
    }
    granny->UnloadAll();
    return 0;
}
