// A frame of a slope race, our headline figure: the program started as the game starts it, on
// the sample disc written by its builder, straight into "SkiingState" (the sample level, one
// human rider, its crowd of 100 and the race HUD), headless at 640x480, the race running
// (PHASE_GAME) with the remote tilted to one side and back. One iteration is a frame as the
// game's loop makes it: the render submission, the input, the update, the present.
// Counters: main_cpu_ms, the main thread's CPU time of the update and the render submission
// (goal under 2 ms; the console took 16.7 ms on one 729 MHz core); render_wait_ms, the wall
// time the main thread then waits in the present for the render thread to finish the frame;
// other_threads_cpu_ms, the CPU time every other thread (the render thread and Mesa's own
// workers) spent per frame; fps, frames a second including the wait, on Mesa's software
// renderer (goal 60); heapAllocationsPerFrame, the program heaps' allocations of a steady frame
// (0). Set RACE_FRAME_PNG to a file name to write the last frame as a picture.

#include "Benchmarks/WrittenDisc.h"
#include "Console/dvd/DVD.h"
#include "Console/gx/GXDevice.h"
#include "Console/nand/NAND.h"
#include "Console/pad/PadHost.h"
#include "Console/pad/PadScript.h"
#include "Console/vi/VI.h"
#include "Game/Disciplines/DisciplineState.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Game/GameStates/StrapReminderState.h"
#include "Library/CommonSettings.h"
#include "Library/CompetitionType.h"
#include "Library/File/DataFileSystem.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/MainProgram.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Support/QuickReminderClock.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float FRAME = 1.0f / 60.0f;
constexpr const char* LEVEL = "Sample";
// Frames for the state's load and the phases before the race, at most.
constexpr int SETTLE_FRAMES = 600;
// Frames of racing before timing, so that every list has its steady size.
constexpr int WARM_FRAMES = 120;

double Ms(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

bool WriteRaceDisc(const std::filesystem::path& root, std::string& error) {
    return SampleDiscBuilder().Build(root, error);
}

bool WriteNothing(const std::filesystem::path&, std::string&) {
    return true;
}

// A remote held sideways the way the race reads it, tilted left and right in turn every
// second, and A pressed now and then to go through the phases before the race.
std::string RemoteScript() {
    std::string script = "0 0 type=core\n";
    for (int frame = 1; frame < 20000; frame += 30) {
        const bool press = frame % 120 == 1;
        const char* const tilt = (frame / 60) % 2 == 0 ? "0.4,0,-0.9" : "-0.4,0,-0.9";
        script += std::to_string(frame) + " 0 buttons=" + (press ? "A" : "-") + " acc=" + tilt + "\n";
    }
    return script;
}

// The program on the written disc, started into the race as the game starts, and ended with
// the program on the way out.
class RaceProgram {
public:
    RaceProgram() : disc("race-frame-benchmark", WriteRaceDisc), storage("race-frame-storage", WriteNothing) {}
    ~RaceProgram() {
        if (started) {
            MainProgram::Instance()->Exit();
        }
        PadHost::Get().Reset();
        FileSystem::Instance()->Exit();
        DVDSetRoot(nullptr);
    }
    RaceProgram(const RaceProgram&) = delete;
    RaceProgram& operator=(const RaceProgram&) = delete;

    // False, with the reason, when the race does not run.
    bool Start(std::string& reason) {
        GXDevice& device = GXDevice::Get();
        device.SetDisplay(GXDevice::Display::Headless);
        VIInit();
        GraphicsManager::Instance()->Init(nullptr);
        GraphicsManager::Instance()->SetVSync(false);
        if (!device.HasGL()) {
            reason = "no GL context can be made here";
            return false;
        }
        device.SetVideoSize(device.GetEfbWidth(), device.GetEfbHeight(), 640, 480);
        pads.Parse(RemoteScript());
        PadHost::Get().SetSource(&pads);
        DVDSetRoot(disc.Root().c_str());
        DVDInit();
        NANDSetRoot(storage.Root().c_str());
        NANDInit();
        FileSystem::Instance()->Init();
        DataFileSystem::Instance()->Open(SampleDiscBuilder::COMMON_ARCHIVE, DataFileSystem::OM_SYNC,
                                         DataFileSystem::MH_MEM1);
        CommonSettings* const settings = CommonSettings::Instance();
        settings->ParseFile(SampleDiscBuilder::CONFIG_FILE, CommonSettings::COMMON_SECTION);
        settings->ParseFile(SampleDiscBuilder::CONFIG_FILE, CommonSettings::PLATFORM_SECTION);
        settings->startState = "SkiingState";
        settings->startCompetition = SKIING_DOWNHILL;
        settings->startLevel = LEVEL;
        settings->startStateParams = {{"level", LEVEL}};
        StrapReminderState::SetClock(&QuickReminderClock);
        MainProgram::Instance()->Init();
        started = true;
        if (!ReachTheRace()) {
            reason = "the race did not start on the sample disc";
            return false;
        }
        return true;
    }

    // One frame as the game's loop makes it, up to the present. cpuMs: the main thread's CPU
    // time of the render submission and the update.
    void Frame(double& cpuMs) {
        MainProgram* const program = MainProgram::Instance();
        const double start = Ms(CLOCK_THREAD_CPUTIME_ID);
        program->Render();
        cpuMs += Ms(CLOCK_THREAD_CPUTIME_ID) - start;
        WiiInput::Instance()->Update(FRAME);
        InputController::Instance()->Update(FRAME);
        const double update = Ms(CLOCK_THREAD_CPUTIME_ID);
        program->Update(FRAME);
        cpuMs += Ms(CLOCK_THREAD_CPUTIME_ID) - update;
    }
    // The frame shown, once the render thread has drawn it.
    static void Present() {
        MainProgram::Instance()->Present();
        GraphicsManager::Instance()->Sync();
    }

    // The running race; asking for the state's own class also brings its registration by name
    // into the program.
    static SkiingState* Race() { return dynamic_cast<SkiingState*>(DisciplineState::singleInstance); }

private:
    bool ReachTheRace() {
        double ignored = 0.0;
        for (int i = 0; i < SETTLE_FRAMES && !Racing(); ++i) {
            Frame(ignored);
            Present();
            if (MainProgram::Instance()->HasFailed()) {
                return false;
            }
        }
        for (int i = 0; i < WARM_FRAMES && Racing(); ++i) {
            Frame(ignored);
            Present();
        }
        return Racing();
    }
    static bool Racing() { return Race() != nullptr && Race()->phase == DisciplineState::PHASE_GAME; }

    const WrittenDisc disc;
    const WrittenDisc storage;
    PadScript pads;
    bool started = false;
};

// Every thread's CPU time of the process, in milliseconds.
double ProcessCpuMs() {
    return Ms(CLOCK_PROCESS_CPUTIME_ID);
}

void BM_RaceFrame(benchmark::State& state) {
    RaceProgram race;
    std::string reason;
    if (!race.Start(reason)) {
        state.SkipWithError(reason.c_str());
        return;
    }
    double mainCpuMs = 0.0;
    double waitMs = 0.0;
    double allCpuMs = 0.0;
    double mainThreadMs = 0.0;
    u64 allocations = 0;
    const Clock::time_point begin = Clock::now();
    for (auto _ : state) {
        const double processStart = ProcessCpuMs();
        const double threadStart = Ms(CLOCK_THREAD_CPUTIME_ID);
        const u64 before = GetHeapAllocationCount();
        race.Frame(mainCpuMs);
        allocations += GetHeapAllocationCount() - before;
        const Clock::time_point submitted = Clock::now();
        RaceProgram::Present();
        waitMs += std::chrono::duration<double, std::milli>(Clock::now() - submitted).count();
        mainThreadMs += Ms(CLOCK_THREAD_CPUTIME_ID) - threadStart;
        allCpuMs += ProcessCpuMs() - processStart;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    const double frames = double(state.iterations());
    state.counters["main_cpu_ms"] = mainCpuMs / frames;
    state.counters["render_wait_ms"] = waitMs / frames;
    state.counters["other_threads_cpu_ms"] = (allCpuMs - mainThreadMs) / frames;
    state.counters["fps"] = seconds > 0.0 ? frames / seconds : 0.0;
    state.counters["heapAllocationsPerFrame"] = double(allocations) / frames;
    state.counters["racing"] = RaceProgram::Race() != nullptr && RaceProgram::Race()->phase == DisciplineState::PHASE_GAME;
    if (const char* const png = std::getenv("RACE_FRAME_PNG")) {
        GXDevice::Get().SaveScreenshot(png);
    }
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
