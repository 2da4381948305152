// Animated characters: a character of 30 bones and 3,000 vertices (each vertex on two bones)
// playing two animations blended, sampled, posed and skinned on one core.
// BM_SkinnedCharacterPose: one character per iteration through the runtime alone; counter
// us_per_character (the goal is below 100).
// BM_SkinnedCrowdFrame/N: N such characters as animated models (update and skinning into their
// vertex units) per iteration: 4 riders alone, 24 (riders and the spectators near the camera)
// and 104 (4 riders and 100 fully skinned spectators); counters ms_per_frame,
// us_per_character and heapAllocationsPerFrame (the goal is 0 in steady frames).

#include "Console/dvd/DVD.h"
#include "Console/gx/GXDevice.h"
#include "Console/vi/VI.h"
#include "Library/File/FileSystem.h"
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/GrannyKit/Control.h"
#include "Library/GrannyKit/LocalPose.h"
#include "Library/GrannyKit/MeshBinding.h"
#include "Library/GrannyKit/MeshDeformer.h"
#include "Library/GrannyKit/ModelInstance.h"
#include "Library/GrannyKit/WorldPose.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tools/Gr2Writer/CurveEncoder.h"
#include "Tools/Gr2Writer/Gr2FileWriter.h"
#include "Tools/Gr2Writer/ModelBuilder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int BONES = 30;
constexpr int VERTICES = 3000;
// Each track gets 30 knots at k / 29, so they cover the animations' duration of 1.0 from 0 to 1.
constexpr int KNOTS = 30;
// Each iteration of both benchmarks moves the animation clock on by one 60 Hz frame.
constexpr float FRAME = 1.0f / 60.0f;

using Floats = ModelBuilder::Floats;

// A chain of bones up y; each vertex sits between two neighbouring bones.
Gr2ObjectPtr Character() {
    std::vector<ModelBuilder::Bone> bones;
    std::vector<std::string> names;
    for (int b = 0; b < BONES; ++b) {
        // Bone b's parent is b - 1, so bone 0 gets -1 and is the root. It sits at the origin, and
        // every other bone sits 0.1 above its parent.
        bones.push_back({"bone" + std::to_string(b), b - 1, {0, b == 0 ? 0.0f : 0.1f, 0}});
        // The names are kept in bone order: the mesh's bone list and each animation track refer to
        // bones by these names.
        names.push_back(bones.back().name);
    }
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton("crowd", bones);
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    for (int v = 0; v < VERTICES; ++v) {
        const float h = 0.1f * static_cast<float>(BONES - 1) * static_cast<float>(v) / VERTICES;
        // The clamp to BONES - 2 = 28 keeps below + 1 a valid bone. For example, v = 1500 gives h
        // = 1.45 and below = 14; the last vertex, v = 2999, gives h/0.1 of about 28.99, so below =
        // 28.
        const int below = std::min(BONES - 2, static_cast<int>(h / 0.1f));
        // Stepping 0.7 rad per vertex winds the vertices in a spiral of radius 0.2 around the
        // chain.
        const float angle = static_cast<float>(v) * 0.7f;
        vertices.push_back(ModelBuilder::Vertex(
            Gr2TypeTree::PWNT3432VertexType,
            {{"Position", {0.2f * std::cos(angle), h, 0.2f * std::sin(angle)}},
             {"BoneWeights", {160, 95, 0, 0}},
             {"BoneIndices", {static_cast<float>(below), static_cast<float>(below + 1), 0, 0}},
             {"Normal", {std::cos(angle), 0, std::sin(angle)}},
             {"TextureCoordinates0", {0.5f, h}}}));
        if (v >= 2) {
            // From the third vertex on, each vertex closes a triangle with the two before it. That
            // gives 2998 triangles and 8994 indices.
            indices.insert(indices.end(), {v - 2, v - 1, v});
        }
    }
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PWNT3432VertexType, vertices);
    // A single group spans all indices.size() / 3 = 2998 triangles.
    Gr2ObjectPtr topology = ModelBuilder::Topology(indices, {{{0, 0, static_cast<int>(indices.size() / 3)}}});
    Gr2ObjectPtr material = ModelBuilder::Material("skin", nullptr, {});
    Gr2ObjectPtr mesh = ModelBuilder::Mesh("crowd:body", vertexData, topology, {material}, names);
    Gr2ObjectPtr model = ModelBuilder::Model("crowd", skeleton, {mesh});
    std::vector<Gr2ObjectPtr> animations;
    std::vector<Gr2ObjectPtr> groups;
    // The order is fixed: BM_SkinnedCharacterPose takes Animations.Items[0] as sway and Items[1]
    // as cheer.
    for (int a = 0; a < 2; ++a) {
        std::vector<Gr2ObjectPtr> tracks;
        for (int b = 0; b < BONES; ++b) {
            Floats knots;
            Floats turn;
            for (int k = 0; k < KNOTS; ++k) {
                knots.push_back(static_cast<float>(k) / (KNOTS - 1));
                // This is a swing about z of up to 0.2 rad, one sine period over the knots. The
                // phase a + b puts every bone and both animations out of step. The quaternion (0,
                // 0, sin(angle/2), cos(angle/2)) is that rotation about z.
                const float angle = 0.2f * std::sin(6.28f * static_cast<float>(k) / (KNOTS - 1) + static_cast<float>(a + b));
                turn.insert(turn.end(), {0, 0, std::sin(angle / 2), std::cos(angle / 2)});
            }
            // Only the rotation moves: the position curve is the bone's constant rest offset, and
            // the last curve is a 9-value identity.
            tracks.push_back(ModelBuilder::TransformTrack(names[static_cast<unsigned>(b)],
                                                          CurveEncoder::DaK32fC32f(1, knots, turn),
                                                          CurveEncoder::D3Constant32f({0, b == 0 ? 0.0f : 0.1f, 0}),
                                                          CurveEncoder::DaIdentity(9)));
        }
        groups.push_back(ModelBuilder::TrackGroup("crowd", tracks));
        animations.push_back(ModelBuilder::Animation(a == 0 ? "sway" : "cheer", 1.0f, 1.0f / 30.0f, {groups.back()}));
    }
    Gr2ObjectPtr info = ModelBuilder::FileInfo("Crowd");
    // Every object must also be listed in the file info's arrays; the reader later takes Models
    // and Animations from them.
    info->Array("Materials", {material})
        .Array("Skeletons", {skeleton})
        .Array("VertexDatas", {vertexData})
        .Array("TriTopologies", {topology})
        .Array("Meshes", {mesh})
        .Array("Models", {model})
        .Array("TrackGroups", groups)
        .Array("Animations", animations);
    return info;
}

const std::vector<std::uint8_t>& CharacterBytes() {
    // The bytes are written once per process and shared by both benchmarks. The writer's error
    // text is not examined, so a bad write shows up only when the read fails and the benchmark
    // skips.
    static std::vector<std::uint8_t> bytes;
    if (bytes.empty()) {
        std::string error;
        Gr2FileWriter(Gr2FileWriter::Options{}).Write(Character(), bytes, error);
    }
    return bytes;
}

void BM_SkinnedCharacterPose(benchmark::State& state) {
    Gr2MemoryReader reader(CharacterBytes().data(), CharacterBytes().size());
    // The file is parsed outside the timed loop; a null file or null info skips the run.
    std::unique_ptr<Gr2File> file = Gr2Reader::ReadEntireFileFromReader(reader);
    Gr2FileInfo* info = file != nullptr ? Gr2Reader::GetFileInfo(*file) : nullptr;
    if (info == nullptr) {
        state.SkipWithError("the character file could not be read");
        return;
    }
    const Gr2Model* model = info->Models.Items[0];
    ModelInstance instance(model);
    Control sway(&instance, info->Animations.Items[0], 0, false, nullptr);
    // Both controls drive one instance and are blended, with cheer at weight 0.4, the same weight
    // the crowd benchmark gives its second tracker.
    Control cheer(&instance, info->Animations.Items[1], 0, false, nullptr);
    sway.SetLoopCount(0);
    cheer.SetLoopCount(0);
    cheer.SetWeight(0.4f);
    // The pose buffers and the output are sized once from the bone and vertex counts, so the loop
    // only refills them.
    LocalPose pose(instance.GetBoneCount());
    WorldPose world(instance.GetBoneCount());
    const Gr2Mesh mesh = *model->MeshBindings.Items[0].Mesh;
    const MeshBinding binding(mesh, *instance.GetSkeleton());
    // The deformed output is three position floats, three normal floats and two texture-coordinate
    // floats per vertex; the empty entry ends the list.
    static const DataTypeDefinition output[] = {{Real32Member, "Position", nullptr, 3},
                                                {Real32Member, "Normal", nullptr, 3},
                                                {Real32Member, "TextureCoordinates0", nullptr, 2},
                                                {}};
    const MeshDeformer deformer(mesh.PrimaryVertexData->Vertices.Type, output);
    std::vector<unsigned char> out(static_cast<std::size_t>(VERTICES) * deformer.GetOutputStride());
    float clock = 0.0f;
    for (auto _ : state) {
        clock += FRAME;
        instance.SetClock(clock);
        // The order matters: the local pose sampled at the new clock feeds the world pose, and the
        // world pose's composite matrices feed skinning.
        instance.SampleAnimations(pose);
        world.Build(*instance.GetSkeleton(), pose);
        deformer.Deform(binding.GetBoneIndices(), binding.GetBoneCount(), world.GetComposite4x4Array(),
                        world.GetBoneCount(), VERTICES, mesh.PrimaryVertexData->Vertices.Items, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    // An inverted rate of iterations * 1e-6 gives microseconds per iteration. For example, 10,000
    // iterations in 0.5 s give 0.01 / 0.5 = 0.02, inverted to 50.
    state.counters["us_per_character"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SkinnedCharacterPose);

void BM_SkinnedCrowdFrame(benchmark::State& state) {
    // The argument is 4, 24 or 104, as registered below.
    const int characters = static_cast<int>(state.range(0));
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    VIInit();
    // Without a GL context the run is skipped before any folder is made.
    if (!GXDevice::Get().HasGL()) {
        state.SkipWithError("no headless graphics here");
        return;
    }
    // The graphics manager is initialised only once, for all the argument runs.
    if (!GraphicsManager::Instance()->IsInitialized()) {
        GraphicsManager::Instance()->Init(nullptr);
    }
    std::string folder = (std::filesystem::temp_directory_path() / "crowd-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string's own buffer, so folder then holds the real path.
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::filesystem::create_directories(std::filesystem::path(folder) / "common");
    std::ofstream(std::filesystem::path(folder) / "common" / "Crowd.gr2", std::ios::binary)
        .write(reinterpret_cast<const char*>(CharacterBytes().data()), static_cast<std::streamsize>(CharacterBytes().size()));
    DVDSetRoot(folder.c_str());
    // <CP> is pointed at the common folder, so "<CP>/Crowd.gr2" resolves to the file written
    // above.
    FileSystem::Instance()->SetShortcut("<CP>", "common", false);
    Granny* granny = Granny::Instance();
    // Granny is exited and initialised again, so each argument run starts from a freshly
    // initialised Granny.
    granny->Exit();
    granny->Init();
    std::vector<std::unique_ptr<GrannyModel>> crowd;
    if (granny->Load("<CP>/Crowd.gr2", nullptr, GrannyScene::LOAD_GEOMETRY) != nullptr &&
        granny->Load("<CP>/Crowd.gr2", nullptr, 0) != nullptr) {
        for (int i = 0; i < characters; ++i) {
            // "crowd" is the model name given in Character(); the template returned here is not
            // null-checked.
            crowd.emplace_back(granny->GetModelTemplate("crowd")->InstantiateModel());
            GrannyModel* model = crowd.back().get();
            model->SynchronizeAnimationTrackersWithModelTemplate();
            for (unsigned t = 0; t < model->GetAnimationTrackerCount(); ++t) {
                AnimationTracker* tracker = model->GetAnimationTracker(t);
                tracker->SetLoopCount(0);
                tracker->StartForward();
                tracker->SetWeight(t == 0 ? 1.0f : 0.4f);
            }
        }
    }
    // Two trackers confirm that both sway and cheer reached each model.
    if (crowd.empty() || crowd[0]->GetAnimationTrackerCount() != 2) {
        state.SkipWithError("the crowd could not be made");
    } else {
        // Every vertex unit and scratch buffer made before the measured frames.
        for (int frame = 0; frame < 3; ++frame) {
            for (auto& model : crowd) {
                model->Update(FRAME);
                model->DeformMeshes();
            }
        }
        const u64 allocationsBefore = GetHeapAllocationCount();
        for (auto _ : state) {
            for (auto& model : crowd) {
                model->Update(FRAME);
                model->DeformMeshes();
            }
        }
        state.counters["heapAllocationsPerFrame"] = benchmark::Counter(
            static_cast<double>(GetHeapAllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
        state.counters["ms_per_frame"] = benchmark::Counter(
            static_cast<double>(state.iterations()) * 1e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["us_per_character"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(characters) * 1e-6,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    // This teardown also runs after a skip at the crowd check. The models go before Granny exits,
    // and the folder is removed with an error code, so a failure does not throw.
    crowd.clear();
    granny->Exit();
    FileSystem::Instance()->RemoveShortcut("<CP>");
    DVDSetRoot(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_SkinnedCrowdFrame)->Arg(4)->Arg(24)->Arg(104)->Unit(benchmark::kMillisecond);

}  // namespace
