// Playing a 640 x 480 clip at 30 frames a second with its sound: per video frame, the frame's
// decoding (picture and sound, the planes written for the graphics library, the sound queued
// on a voice of the mixer's null output) and its drawing (the colour conversion in the
// texture environment, the planes uploaded by the render thread). The clock is stepped one
// frame time per iteration, so every iteration decodes exactly one frame. Counters, CPU time
// per frame in milliseconds: decode_ms (the main thread in BinkPlayer::Update), draw_ms (the
// main thread in BinkPlayer::Render, which waits for the draw to finish as the player does),
// raster_ms (Mesa's software rasteriser threads: the GPU's work on this host), other_ms (the
// rest of the process: the graphics stand-in's render thread with the texture uploads, the
// mixer, the disc reader), and total_ms.

#include "Console/ax/AX.h"
#include "Console/bink/Bink.h"
#include "Console/dvd/DVD.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Game/Bink/BinkHandle.h"
#include "Game/Bink/BinkPlayer.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"

#include <benchmark/benchmark.h>

#include <dirent.h>

#include <ctime>
#include <fstream>
#include <string>

namespace {

OSTime videoNow = 0;
OSTime VideoNow() {
    return videoNow;
}

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The CPU time so far of the software rasteriser's threads (named "llvmpipe-N").
double RasteriserMs() {
    double total = 0.0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        return 0.0;
    }
    while (const dirent* task = readdir(tasks)) {
        const std::string folder = std::string("/proc/self/task/") + task->d_name;
        std::string name;
        std::getline(std::ifstream(folder + "/comm"), name);
        double nanoseconds = 0.0;
        if (name.rfind("llvmpipe", 0) == 0 && (std::ifstream(folder + "/schedstat") >> nanoseconds)) {
            total += nanoseconds / 1e6;
        }
    }
    closedir(tasks);
    return total;
}

bool StartPlayback() {
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    if (!GXDevice::Get().Start() || !GXDevice::Get().HasGL()) {
        return false;
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetVSync(false);
    graphics->Init();
    graphics->GetRenderTarget()->SetSize(640, 480);
    DVDSetRoot(VIDEO_CLIP_DISC);
    DVDInit();
    FileSystem::Instance()->SetShortcut("<PP>", "wii", false);
    AXSetOutputRequest(AX_OUTPUT_NULL, 2);
    AXInit();
    BinkSetClock(&VideoNow);
    BinkPlayer::Instance()->Init();
    return true;
}

void StopPlayback() {
    BinkPlayer::Instance()->Exit();
    BinkSetClock(nullptr);
    AXQuit();
    FileSystem::Instance()->RemoveShortcut("<PP>");
    GraphicsManager::Instance()->Exit();
}

void BM_VideoDecodeAndDraw640x480(benchmark::State& state) {
    if (!StartPlayback()) {
        state.SkipWithError("no GL context can be made here");
        return;
    }
    BinkPlayer* player = BinkPlayer::Instance();
    BinkHandle* handle = player->OpenBinkFile("<PP>/Videos/Bench_PAL.bik");
    if (handle == nullptr) {
        state.SkipWithError("the clip could not be opened");
        StopPlayback();
        return;
    }
    // The first frame compiles the conversion's program: left out.
    player->Update(0.0f);
    player->Render();
    GXDrawDone();
    double decodeMs = 0.0;
    double drawMs = 0.0;
    double rasterMs = 0.0;
    double totalMs = 0.0;
    for (auto _ : state) {
        const double process = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const double raster = RasteriserMs();
        videoNow += OS_TIMER_CLOCK / 30;
        if (handle->binkHandle->FrameNum >= handle->binkHandle->Frames) {
            BinkGoto(handle->binkHandle, 1, 0);
        }
        const double beforeDecode = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        player->Update(1.0f / 30.0f);
        const double beforeDraw = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        player->Render();
        drawMs += CpuMs(CLOCK_THREAD_CPUTIME_ID) - beforeDraw;
        decodeMs += beforeDraw - beforeDecode;
        // As every frame of the game: the texture cache looks at its textures again.
        GXInvalidateTexAll();
        GXDrawDone();
        AXUpdateOutput();
        rasterMs += RasteriserMs() - raster;
        totalMs += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - process;
    }
    const double frames = double(state.iterations());
    state.counters["decode_ms"] = decodeMs / frames;
    state.counters["draw_ms"] = drawMs / frames;
    state.counters["raster_ms"] = rasterMs / frames;
    state.counters["other_ms"] = (totalMs - decodeMs - drawMs - rasterMs) / frames;
    state.counters["total_ms"] = totalMs / frames;
    player->ReleaseBinkFile(handle);
    StopPlayback();
}

}  // namespace

BENCHMARK(BM_VideoDecodeAndDraw640x480)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(270);
