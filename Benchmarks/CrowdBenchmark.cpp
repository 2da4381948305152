// Scenery and crowd along a course: 100 spectators in two groups of 50 and a collection of 500
// trees, all in front of the camera, over the sample disc's crowd (its skeleton, three
// animations, two figures of two detail levels and six sets of clothes, read from the disc's
// global settings as the program reads them) and tree, written by the tools' writers to a disc
// folder of the benchmark's own. One iteration is a frame's main-thread work for them: the
// crowd's update (animations, culling, the detail levels handed out under the sample's limits,
// the rest pictures), the groups' and the collection's updates, then their submission (the crowd's
// skinning, the spectators as meshes or pictures, the trees as models near and pictures far,
// the shadows); part 0 times both, part 1 the update alone, part 2 the submission alone.
// Drawing goes to the headless graphics. Counters: batches (the draws one such
// frame makes, counted once after timing), spectator_meshes and spectator_pictures. The goal
// is under 1 ms.

#include "Benchmarks/WrittenDisc.h"
#include "Console/dvd/DVD.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"
#include "Game/GameElements/PropCollection.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/GameElements/Spectators.h"
#include "Game/VisualFx/GameTechniques.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Math/Frustum.h"
#include "Tools/LevelDemo/LevelCrowd.h"
#include "Tools/SampleDisc/SampleCrowd.h"
#include "Tools/SampleDisc/SampleGlobalSettings.h"
#include "Tools/SampleDisc/SampleTrees.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int FRAMES_TIMED = 120;
constexpr int GROUP_SIZE = 50;
constexpr int TREE_ROWS = 20;
constexpr int TREES_A_ROW = 25;

const char* const SHORTCUTS[][2] = {{"<CP>", "common"}, {"<PP>", "wii"}};

// The crowd's and the forest's files, written once.
bool WriteCrowdDisc(const std::filesystem::path& disc, std::string& error) {
    return SampleCrowd::Write(disc, error) && SampleGlobalSettings::Write(disc, error) &&
           SampleTrees::Write(disc, error);
}

WrittenDisc& CrowdDisc() {
    static WrittenDisc disc("wg-bench-crowd", WriteCrowdDisc);
    return disc;
}

// The sample crowd's resources and the camera at the origin looking down z.
class CrowdScene {
public:
    CrowdScene() {
        for (const auto& shortcut : SHORTCUTS) {
            FileSystem::Instance()->SetShortcut(shortcut[0], shortcut[1], false);
        }
        TextureManager::Instance()->Init();
        Granny::Instance()->Init();
        GameTechniques::Register();
        TechniqueManager::Instance()->Init();
        cameras->Init();
        cameras->AddCamera(&camera, "Crowd benchmark camera", 0);
        cameras->SetActiveCamera(&camera, false, 0.0f, 0);
        camera.viewMatrix.BuildLookAt(Vector3(0.0f, 1.7f, 0.0f), Vector3(0.0f, 1.0f, 20.0f), Vector3(0.0f, 1.0f, 0.0f));
        camera.OnViewMatrixChanged();
        const GraphicsManager* const graphics = GraphicsManager::Instance();
        camera.projectionMatrix.BuildPerspective(
            0.9f, static_cast<float>(graphics->GetWindowWidth()) / static_cast<float>(graphics->GetWindowHeight()), 0.5f,
            300.0f, true);
        camera.Apply();
        frustum.FromMatrix4(camera.viewMatrix * camera.projectionMatrix);
        frustum.Normalize();
        MakeCrowd();
        MakeForest();
    }
    ~CrowdScene() {
        forest.Destroy();
        groups.clear();
        crowd.Release();
        RenderQueue::Instance()->Clear(0);
        Granny::Instance()->Exit();
        TechniqueManager::Instance()->Exit();
        TechniqueManager::Instance()->SetShaderBuilder(nullptr);
        cameras->RemoveCamera(&camera, 0);
        cameras->Exit();
        for (const auto& shortcut : SHORTCUTS) {
            FileSystem::Instance()->RemoveShortcut(shortcut[0]);
        }
    }
    CrowdScene(const CrowdScene&) = delete;
    CrowdScene& operator=(const CrowdScene&) = delete;

    void Update() {
        settings->Update(FRAME);
        for (const auto& group : groups) {
            group->Update(FRAME);
        }
        forest.UpdateCulling(frustum);
        forest.Update(FRAME);
    }
    void Submit() {
        settings->Render();
        for (const auto& group : groups) {
            group->Render();
        }
        forest.Render();
        RenderQueue::Instance()->Flush(0);
        settings->RenderShadows();
    }
    // How the visible spectators are drawn: as meshes of a detail level, or as pictures.
    unsigned CountSpectators(bool pictures) const {
        unsigned count = 0;
        for (const auto& group : groups) {
            for (const Spectators::Spectator& spectator : group->spectators) {
                const bool picture = spectator.lodIndex == SpectatorSettings::BILLBOARD_LOD;
                count += !spectator.isCulled && picture == pictures ? 1 : 0;
            }
        }
        return count;
    }

private:
    void MakeCrowd() {
        crowd.Load();
        // Two stands, one on each side of the course, running away from the camera.
        for (const float side : {-6.0f, 6.0f}) {
            auto group = std::make_unique<Spectators>();
            for (int i = 0; i < GROUP_SIZE; ++i) {
                Spectators::Spectator spectator;
                spectator.position = Vector3(side + 0.5f * static_cast<float>(i % 3), 0.0f, 4.0f + static_cast<float>(i));
                group->spectators.push_back(spectator);
            }
            group->Create();
            groups.push_back(std::move(group));
        }
        crowd.Start();
    }
    void MakeForest() {
        forest.modelName = SampleTrees::MODEL_SETTING;
        forest.lodDistance = SampleTrees::BILLBOARD_DISTANCE;
        for (int row = 0; row < TREE_ROWS; ++row) {
            for (int i = 0; i < TREES_A_ROW; ++i) {
                PropCollection::PropData copy;
                const float z = 15.0f + 8.0f * static_cast<float>(row);
                // Within the view's width at that distance.
                const float x = (static_cast<float>(i) / (TREES_A_ROW - 1) - 0.5f) * 0.8f * z;
                copy.transformation = Matrix4::CreateTranslation(Vector3(x, 0.0f, z));
                PropCollection::DeriveFromTransformation(copy);
                forest.objects.push_back(copy);
            }
        }
        forest.Create();
    }

    SpectatorSettings* const settings = SpectatorSettings::Instance();
    LevelCrowd crowd;
    CameraManager* const cameras = CameraManager::Instance();
    Camera camera;
    Frustum frustum;
    std::vector<std::unique_ptr<Spectators>> groups;
    PropCollection forest;
};

// What an iteration times; the rest of the frame is done untimed.
enum class Part : int { FRAME = 0, UPDATE = 1, SUBMISSION = 2 };

// The draws of one frame's submission: immediate primitives and display lists.
unsigned CountBatches(CrowdScene& scene) {
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    scene.Submit();
    GXRecorder::SetOn(false);
    unsigned batches = 0;
    for (size_t i = 0; i < GXRecorder::Count(); ++i) {
        const GXCall call = GXRecorder::CallAt(i);
        batches += call == GXCall::Begin || call == GXCall::CallDisplayList ? 1 : 0;
    }
    GXRecorder::Clear();
    return batches;
}

void BM_CrowdAndPropsFrame(benchmark::State& state) {
    DVDSetRoot(CrowdDisc().Root().c_str());
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->Init();
    {
        CrowdScene scene;
        if (!graphics->BeginRender()) {
            state.SkipWithError("no frame could begin");
        } else {
            scene.Update();
            scene.Submit();
            graphics->EndRender();
            const auto part = static_cast<Part>(state.range(0));
            for (auto _ : state) {
                state.PauseTiming();
                graphics->BeginRender();
                if (part == Part::SUBMISSION) {
                    scene.Update();
                }
                state.ResumeTiming();
                if (part != Part::SUBMISSION) {
                    scene.Update();
                }
                if (part != Part::UPDATE) {
                    scene.Submit();
                }
                state.PauseTiming();
                if (part == Part::UPDATE) {
                    scene.Submit();
                }
                graphics->EndRender();
                state.ResumeTiming();
            }
            graphics->BeginRender();
            scene.Update();
            state.counters["batches"] = CountBatches(scene);
            graphics->EndRender();
            state.counters["spectator_meshes"] = scene.CountSpectators(false);
            state.counters["spectator_pictures"] = scene.CountSpectators(true);
        }
    }
    graphics->Exit();
    DVDSetRoot(nullptr);
}

}  // namespace

BENCHMARK(BM_CrowdAndPropsFrame)
    ->ArgName("part")
    ->Arg(static_cast<int>(Part::FRAME))
    ->Arg(static_cast<int>(Part::UPDATE))
    ->Arg(static_cast<int>(Part::SUBMISSION))
    // A part alone is far shorter than the frame done around it untimed: left to itself the
    // library would run it until its own time filled the usual span.
    ->Iterations(FRAMES_TIMED)
    ->Unit(benchmark::kMicrosecond);
