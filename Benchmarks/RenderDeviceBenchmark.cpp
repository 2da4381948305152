// A frame of 2,000 meshes, each with its own world matrix and one render-state change between
// them, drawn through the graphics manager and its render device, against the same frame made
// as bare GX calls (the matrix, the state, the display list and the fence a draw needs), in
// the same run. Times are the main thread's cost of issuing the frame; the render thread's
// work is waited for after the clock stops. One extra frame of each kind is recorded to count
// the GX calls. Counters: device_ms and bare_ms per frame, ratio = device / bare,
// gx_calls and state_calls per frame through the device, and redundant_state_calls: state
// calls that re-send the value the hardware already holds (must stay 0).

#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/wii/Batch.h"
#include "Library/Graphics/wii/RenderDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

namespace {

constexpr int kMeshes = 2000;

struct Vertex {
    float x, y, z;
    uint32_t rgba;
};

// A small quad of two triangles per mesh, scattered over the screen by its world matrix.
struct Scene {
    VertexDescriptor layout;
    VertexUnit* unit = nullptr;
    AttributeStream* indices = nullptr;
    Batch* batch = nullptr;
    std::vector<Matrix4> worlds;

    bool Build() {
        GraphicsManager* graphics = GraphicsManager::Instance();
        layout.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        layout.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
        unit = graphics->CreateVertexUnit(layout, 4);
        const Vertex vertices[4] = {{0.0f, 0.0f, 0.5f, 0xFF0000FF},
                                    {0.02f, 0.0f, 0.5f, 0x00FF00FF},
                                    {0.02f, 0.02f, 0.5f, 0x0000FFFF},
                                    {0.0f, 0.02f, 0.5f, 0xFFFFFFFF}};
        unit->Fill(vertices, layout, 0, 4, LOCKFLAG_SAFE);
        indices = graphics->CreateIndexStream(ATTRIBUTETYPE_U16, 6);
        const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
        indices->Fill(order, AttributeDescription(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 0, 6,
                      LOCKFLAG_SAFE);
        batch = graphics->CreateBatch(layout, indices, 0, 0, 4, 0, 2, PRIMITIVETYPE_TRIANGLELIST, true);
        for (int i = 0; i < kMeshes; ++i) {
            worlds.push_back(Matrix4::CreateTranslation(-0.95f + 1.9f * float(i % 50) / 50.0f,
                                                        -0.95f + 1.9f * float(i / 50) / 40.0f, 0.0f));
        }
        return batch != nullptr;
    }

    void Release() {
        GraphicsManager::Instance()->DestroyBatch(batch);
        indices->RemoveReference();
        delete unit;
    }
};

void SetCamera() {
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_VIEW);
    Matrix4 projection;
    projection.BuildOrthogonal(2.0f, 2.0f, 0.0f, 1.0f);
    graphics->SetMatrix(projection, MATRIXSTACK_PROJECTION);
}

void DeviceFrame(const Scene& scene) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->BeginRender();
    SetCamera();
    graphics->SetVertexUnit(scene.unit, false);
    for (int i = 0; i < kMeshes; ++i) {
        RenderStatesBuffer states;
        states.Set(RenderStates::ALPHA_BLENDING, i % 2);
        graphics->SetMatrix(scene.worlds[size_t(i)], MATRIXSTACK_WORLD);
        graphics->RenderBatch(scene.batch);
        states.Reset();
    }
    graphics->EndRender();
}

// What each draw of the device frame needs of GX, made directly.
void BareFrame(const Scene& scene) {
    RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
    for (int i = 0; i < kMeshes; ++i) {
        GXSetBlendMode(GXBlendMode(i % 2), GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
        const Matrix4& w = scene.worlds[size_t(i)];
        const f32 m[3][4] = {{1, 0, 0, w[3][0]}, {0, 1, 0, w[3][1]}, {0, 0, -1, -w[3][2]}};
        GXLoadPosMtxImm(m, GX_PNMTX0);
        GXLoadNrmMtxImm(m, GX_PNMTX0);
        GXSetCurrentMtx(GX_PNMTX0);
        GXCallDisplayList(scene.batch->displayList, u32(scene.batch->length));
        device->SetToken();
    }
}

bool IsStateCall(GXCall call) {
    switch (call) {
        case GXCall::LoadPosMtxImm:
        case GXCall::LoadNrmMtxImm:
        case GXCall::SetCurrentMtx:
        case GXCall::SetProjection:
        case GXCall::CallDisplayList:
        case GXCall::SetDrawSync:
        case GXCall::ReadDrawSync:
        case GXCall::SetViewport:
        case GXCall::InvalidateVtxCache:
        case GXCall::InvalidateTexAll:
        case GXCall::InitLightColor:
        case GXCall::InitLightPos:
        case GXCall::InitTexObj:
        case GXCall::InitTexObjFilter:
        case GXCall::InitTexObjWrapMode:
        case GXCall::InitTexObjMaxAniso: return false;
        default: return true;
    }
}

// The argument that names which stage, channel, attribute or map a state call sets; -1 for
// calls that set one global state.
int TargetArgument(GXCall call) {
    switch (call) {
        case GXCall::SetTevOrder:
        case GXCall::SetTevColorIn:
        case GXCall::SetTevAlphaIn:
        case GXCall::SetTevColorOp:
        case GXCall::SetTevAlphaOp:
        case GXCall::SetTevColor:
        case GXCall::SetTevKColor:
        case GXCall::SetTevKColorSel:
        case GXCall::SetTevKAlphaSel:
        case GXCall::SetTevSwapMode:
        case GXCall::SetTevSwapModeTable:
        case GXCall::SetTevDirect:
        case GXCall::SetChanCtrl:
        case GXCall::SetChanMatColor:
        case GXCall::SetChanAmbColor:
        case GXCall::SetTexCoordGen:
        case GXCall::SetTexCoordGen2:
        case GXCall::SetVtxDesc:
        case GXCall::SetArray:
        case GXCall::LoadTexMtxImm: return 0;
        case GXCall::SetVtxAttrFmt:
        case GXCall::LoadTexObj:
        case GXCall::LoadLightObjImm: return 1;
        default: return -1;
    }
}

struct CallCounts {
    double calls = 0;
    double stateCalls = 0;
    double redundant = 0;
};

// State calls whose arguments equal the previous call of the same kind for the same target
// re-send a value the hardware holds.
CallCounts CountRecorded() {
    CallCounts counts;
    std::map<std::pair<int, int64_t>, std::vector<GXRecordArg>> last;
    for (size_t i = 0; i < GXRecorder::Count(); ++i) {
        ++counts.calls;
        const GXCall call = GXRecorder::CallAt(i);
        if (!IsStateCall(call)) {
            continue;
        }
        ++counts.stateCalls;
        const auto args = GXRecorder::ArgsAt(i);
        const int target = TargetArgument(call);
        const std::pair<int, int64_t> key(int(call), target >= 0 && size_t(target) < args.size() ? args[size_t(target)].Int() : 0);
        std::vector<GXRecordArg> now(args.begin(), args.end());
        auto found = last.find(key);
        if (found != last.end() && found->second == now) {
            ++counts.redundant;
        }
        last[key] = now;
    }
    return counts;
}

using Clock = std::chrono::steady_clock;

void BM_RenderDeviceFrame(benchmark::State& state) {
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    if (!GXDevice::Get().Start() || !GXDevice::Get().HasGL()) {
        state.SkipWithError("no GL context can be made here");
        return;
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetVSync(false);
    graphics->Init();
    Scene scene;
    if (!scene.Build()) {
        state.SkipWithError("the mesh could not be built");
        graphics->Exit();
        return;
    }
    // Warm up both paths (programs, caches), then count one recorded frame of each.
    DeviceFrame(scene);
    BareFrame(scene);
    graphics->Sync();
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    DeviceFrame(scene);
    GXRecorder::SetOn(false);
    const CallCounts device = CountRecorded();
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    BareFrame(scene);
    GXRecorder::SetOn(false);
    const CallCounts bare = CountRecorded();
    GXRecorder::Clear();
    graphics->Sync();

    double deviceMs = 0.0;
    double bareMs = 0.0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        DeviceFrame(scene);
        deviceMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        graphics->Sync();
        start = Clock::now();
        BareFrame(scene);
        bareMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        graphics->Sync();
    }
    const double frames = double(state.iterations());
    state.counters["device_ms"] = deviceMs / frames;
    state.counters["bare_ms"] = bareMs / frames;
    state.counters["ratio"] = bareMs > 0.0 ? deviceMs / bareMs : 0.0;
    state.counters["gx_calls"] = device.calls;
    state.counters["state_calls"] = device.stateCalls;
    state.counters["redundant_state_calls"] = device.redundant;
    state.counters["bare_gx_calls"] = bare.calls;
    scene.Release();
    graphics->Exit();
}

BENCHMARK(BM_RenderDeviceFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace
