// A level of 5,000 batches queued and drawn every frame through the render queue: 250 meshes of
// 20 batches each, 40 materials, 8 technique groups, one batch in ten transparent, sorted by
// their distance to a camera that moves a little each frame. Times are the main thread's cost
// of issuing the frame (the render thread's work is waited for after the clock stops).
// Counters: frame_ms (queuing and both flushes) and queue_ms (the 5,000 Add calls alone) per
// frame, wall time; main_thread_ms and render_thread_ms, the CPU time each thread spent on a
// whole frame (begin to sync) by its own clock, which neither the other thread's work nor the
// machine's load inflate; main_sync_wait_ms, the part of main_thread_ms spent in the frame's
// closing sync, where the device yields in a loop until the render thread has caught up (so
// it grows with the render thread's lag, not with the main thread's own work);
// gl_calls_per_batch; state_uploads_per_batch, how often the render thread sent a draw
// state's uniforms; polys, the primitives the queue counted in one frame; and
// draw_commands_made_per_frame, the draw commands the stand-in had to make rather than reuse.
// A first frame, untimed, compiles the programs and makes the commands a level needs.

#include "Benchmarks/GLCallCounter.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDraw.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/ModelAttributes.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Material.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Graphics/Technique.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <time.h>

namespace {

constexpr int kMeshes = 250;
constexpr int kBatchesPerMesh = 20;
constexpr int kMaterials = 40;
constexpr int kGroups = 8;

struct Level {
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Technique>> techniques;
    std::vector<std::unique_ptr<ModelAttributes>> groups;
    std::unique_ptr<ModelAttributes> faded;
    std::vector<Vector3> centers;

    bool Build() {
        GraphicsManager* graphics = GraphicsManager::Instance();
        VertexDescriptor layout;
        layout.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        const float quad[4][3] = {{0, 0, 0.5f}, {0.01f, 0, 0.5f}, {0.01f, 0.01f, 0.5f}, {0, 0.01f, 0.5f}};
        const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
        for (int m = 0; m < kMaterials; ++m) {
            materials.push_back(std::make_unique<Material>());
        }
        for (int g = 0; g < kGroups; ++g) {
            techniques.push_back(std::make_unique<Technique>(1));
            groups.push_back(std::make_unique<ModelAttributes>());
            groups.back()->technique = techniques.back().get();
            groups.back()->hashKey = uint32_t(g * 977);
        }
        faded = std::make_unique<ModelAttributes>();
        faded->opacity = 0.5f;
        for (int i = 0; i < kMeshes; ++i) {
            VertexUnit* unit = graphics->CreateVertexUnit(layout, 4);
            unit->Fill(quad, layout, 0, 4, LOCKFLAG_SAFE);
            AttributeStream* indices = graphics->CreateIndexStream(ATTRIBUTETYPE_U16, 6);
            indices->Fill(order, AttributeDescription(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 0, 6,
                          LOCKFLAG_SAFE);
            auto mesh = std::make_unique<Mesh>(unit, indices);
            for (int b = 0; b < kBatchesPerMesh; ++b) {
                Material* material = materials[size_t((i + b) % kMaterials)].get();
                if (!mesh->AddBatch(0, 0, 4, 0, 2, material, false, nullptr, PRIMITIVETYPE_TRIANGLELIST, true)) {
                    return false;
                }
            }
            meshes.push_back(std::move(mesh));
            centers.emplace_back(float(i % 16) * 10.0f, 0.0f, float(i / 16) * 10.0f);
        }
        return true;
    }
};

// Queues every batch of the level as the streamed models do, each with its distance.
void Queue(const Level& level, const Vector3& camera) {
    RenderQueue* queue = RenderQueue::Instance();
    for (size_t i = 0; i < level.meshes.size(); ++i) {
        Mesh* mesh = level.meshes[i].get();
        const float distance = (level.centers[i] - camera).SquaredLength();
        for (unsigned b = 0; b < mesh->GetBatchCount(); ++b) {
            ModelAttributes* attributes =
                (i + b) % 10 == 0 ? level.faded.get() : level.groups[(i + b) % kGroups].get();
            queue->Add(nullptr, mesh->GetVertexUnit(), mesh->GetIndexStream(), mesh->GetBatchBag(b),
                       mesh->GetBatchMaterial(b), Matrix4::IDENTITY, distance + float(b), nullptr, nullptr,
                       attributes, camera);
        }
    }
}

using Clock = std::chrono::steady_clock;

double CallingThreadCpuMs() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) * 1e-6;
}

double RenderThreadCpuMs() {
    return double(GXDevice::Get().Thread().CpuTimeNs()) * 1e-6;
}

void BM_RenderQueueLevelFrame(benchmark::State& state) {
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    if (!GXDevice::Get().Start() || !GXDevice::Get().HasGL()) {
        state.SkipWithError("no GL context can be made here");
        return;
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetVSync(false);
    graphics->Init();
    RenderQueue* queue = RenderQueue::Instance();
    double frameMs = 0.0;
    double queueMs = 0.0;
    double polys = 0.0;
    double mainCpuMs = 0.0;
    double renderCpuMs = 0.0;
    double syncWaitMs = 0.0;
    double stateUploads = 0.0;
    double commandsMade = 0.0;
    std::int64_t glCalls = 0;
    {
        Level level;
        if (!level.Build()) {
            state.SkipWithError("the level could not be built");
            graphics->Exit();
            return;
        }
        // One frame untimed: the programs compiled and the draw commands made, as in a level
        // that has drawn before.
        graphics->BeginRender();
        Queue(level, Vector3(0.0f, 5.0f, 0.0f));
        queue->Flush(0);
        graphics->EndRender();
        graphics->Sync();
        int frame = 0;
        const u32 uploadsStart = GXGetStateUniformUploadCount();
        const u32 commandsStart = GXDevice::Get().DrawCommands().MadeCount();
        for (auto _ : state) {
            const Vector3 camera(float(frame % 100), 5.0f, float(frame % 37));
            ++frame;
            const double mainCpuStart = CallingThreadCpuMs();
            const double renderCpuStart = RenderThreadCpuMs();
            const std::int64_t glCallsStart = GLCallCounter::Count();
            graphics->BeginRender();
            queue->ResetPolyCounter();
            const Clock::time_point start = Clock::now();
            Queue(level, camera);
            const Clock::time_point queued = Clock::now();
            queue->Flush(1);
            queue->Flush(2);
            const Clock::time_point end = Clock::now();
            graphics->EndRender();
            const double syncStart = CallingThreadCpuMs();
            graphics->Sync();
            const double mainCpuEnd = CallingThreadCpuMs();
            syncWaitMs += mainCpuEnd - syncStart;
            mainCpuMs += mainCpuEnd - mainCpuStart;
            renderCpuMs += RenderThreadCpuMs() - renderCpuStart;
            glCalls += GLCallCounter::Count() - glCallsStart;
            queueMs += std::chrono::duration<double, std::milli>(queued - start).count();
            frameMs += std::chrono::duration<double, std::milli>(end - start).count();
            polys = double(queue->GetPolyCount());
        }
        stateUploads = double(GXGetStateUniformUploadCount() - uploadsStart);
        commandsMade = double(GXDevice::Get().DrawCommands().MadeCount() - commandsStart);
        queue->Clear(0);
    }
    const double frames = double(state.iterations());
    state.counters["frame_ms"] = frameMs / frames;
    state.counters["queue_ms"] = queueMs / frames;
    state.counters["main_thread_ms"] = mainCpuMs / frames;
    state.counters["render_thread_ms"] = renderCpuMs / frames;
    state.counters["main_sync_wait_ms"] = syncWaitMs / frames;
    if (GLCallCounter::Count() >= 0) {
        state.counters["gl_calls_per_batch"] = double(glCalls) / frames / double(kMeshes * kBatchesPerMesh);
    }
    state.counters["state_uploads_per_batch"] = stateUploads / frames / double(kMeshes * kBatchesPerMesh);
    state.counters["polys"] = polys;
    state.counters["draw_commands_made_per_frame"] = commandsMade / frames;
    graphics->Exit();
}

BENCHMARK(BM_RenderQueueLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

}  // namespace
