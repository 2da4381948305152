#pragma once
#include "Console/dvd/DVD.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDraw.h"
#include "Console/nand/NAND.h"
#include "Console/os/HostHeapLimits.h"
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
#include "Library/Main/CastManager.h"
#include "Library/Main/MainProgram.h"
#include "Tests/Support/QuickReminderClock.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

// A slope race as the game runs it, for the race frame's measurements and checks: the program
// started as the game starts it, on a written sample disc, straight into "SkiingState" (the
// downhill's first event, one human rider, its crowd and the race HUD), headless at 640x480, the
// race running (PHASE_GAME) with the remote tilted to one side and back. Another discipline of
// the sample disc runs the same way when its state, competition and level are given instead
// (the caller names its state's class, which brings its registration into the program). The
// disc and storage folders belong to the caller and outlive the race.
class RaceProgram {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    // What the configuration starts: the state's name, its competition, its level and the
    // number of the competition's event on that level. The event made current is the one of
    // that competition, level and number in the event table: with none such (a level no event
    // races on, or number 0) the race has no event file and stops on the fatal error screen.
    struct Discipline {
        const char* state;
        CompetitionType competition;
        const char* level;
        int event;
    };
    // The downhill's first event: a race always runs an event, whose files it checks.
    static constexpr Discipline SLOPE_RACE{"SkiingState", SKIING_DOWNHILL, "SnowboardDownhill", 1};

    RaceProgram(const std::filesystem::path& discRoot, const std::filesystem::path& storageRoot,
                const Discipline& played = SLOPE_RACE)
        : disc(discRoot.string()), storage(storageRoot.string()), played(played) {}
    ~RaceProgram() {
        if (started) {
            MainProgram::Instance()->Exit();
            // The program's start makes its persistent casts ("Misc", "Global", "Menu", the
            // profile's) and its exit leaves them, as the game starts once a process. Started
            // again in this process, the program would make them once more beside the old ones,
            // until the cast table is full and a later race's own casts (its discipline's, its
            // event's course) cannot be made: that race ends on the fatal screen.
            CastManager::Instance()->DestroyGroup(Cast::GROUP_PERSISTENT);
        }
        PadHost::Get().Reset();
        FileSystem::Instance()->Exit();
        DVDSetRoot(nullptr);
    }
    RaceProgram(const RaceProgram&) = delete;
    RaceProgram& operator=(const RaceProgram&) = delete;

    // A clock's time in milliseconds.
    static double Ms(clockid_t clock) {
        timespec now{};
        clock_gettime(clock, &now);
        return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
    }

    // False, with the reason, when the race does not run.
    bool Start(std::string& reason) {
        if (!StartProgram(reason)) {
            return false;
        }
        if (!ReachTheRace()) {
            reason = std::string(played.state) + " did not reach its game phase on the sample disc";
            return false;
        }
        return true;
    }

    // The program started into the configuration's state, none of its frames run yet. False,
    // with the reason, when it cannot be.
    bool StartProgram(std::string& reason) {
        // As the game's start-up bounds them, before the program's threads allocate.
        HostHeapLimits::Apply();
        GXDevice& device = GXDevice::Get();
        device.SetDisplay(GXDevice::Display::Headless);
        VIInit();
        // The graphics outlive a race in the process: a later race starts on them as they are.
        if (!GraphicsManager::Instance()->IsInitialized()) {
            GraphicsManager::Instance()->Init(nullptr);
        }
        GraphicsManager::Instance()->SetVSync(false);
        if (!device.HasGL()) {
            reason = "no GL context can be made here";
            return false;
        }
        device.SetVideoSize(device.GetEfbWidth(), device.GetEfbHeight(), 640, 480);
        pads.Parse(RemoteScript());
        PadHost::Get().SetSource(&pads);
        DVDSetRoot(disc.c_str());
        DVDInit();
        NANDSetRoot(storage.c_str());
        NANDInit();
        FileSystem::Instance()->Init();
        DataFileSystem::Instance()->Open(SampleDiscBuilder::COMMON_ARCHIVE, DataFileSystem::OM_SYNC,
                                         DataFileSystem::MH_MEM1);
        CommonSettings* const settings = CommonSettings::Instance();
        settings->ParseFile(SampleDiscBuilder::CONFIG_FILE, CommonSettings::COMMON_SECTION);
        settings->ParseFile(SampleDiscBuilder::CONFIG_FILE, CommonSettings::PLATFORM_SECTION);
        settings->startState = played.state;
        settings->startCompetition = played.competition;
        settings->startLevel = played.level;
        settings->startEvent = played.event;
        settings->startStateParams = {{"level", played.level}};
        StrapReminderState::SetClock(&QuickReminderClock);
        MainProgram::Instance()->Init();
        started = true;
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
        PresentAsTheGame();
        GraphicsManager::Instance()->Sync();
    }
    // The frame handed to the present as the game's loop hands it: the render thread may still
    // be drawing when it returns.
    static void PresentAsTheGame() { MainProgram::Instance()->Present(); }

    // The running race; asking for the state's own class also brings its registration by name
    // into the program.
    static SkiingState* Race() { return dynamic_cast<SkiingState*>(DisciplineState::singleInstance); }
    static bool Racing() { return Race() != nullptr && Playing(); }
    // Whatever discipline runs is in its game phase.
    static bool Playing() {
        const DisciplineState* const discipline = DisciplineState::singleInstance;
        return discipline != nullptr && discipline->phase == DisciplineState::PHASE_GAME;
    }
    // The most triangles one frame drew on the way to the race (its load, the phases before it
    // and the warm-up), where the frame sees the whole run ahead.
    u64 StartTrianglesPeak() const { return startTrianglesPeak; }

private:
    // Frames for the state's load and the phases before the race, at most.
    static constexpr int SETTLE_FRAMES = 600;
    // Frames of racing before the caller's, so that every list has its steady size.
    static constexpr int WARM_FRAMES = 120;

    // A remote held sideways the way the race reads it, tilted left and right in turn every
    // second, and A pressed now and then to go through the phases before the race.
    static std::string RemoteScript() {
        std::string script = "0 0 type=core\n";
        for (int frame = 1; frame < 20000; frame += 30) {
            const bool press = frame % 120 == 1;
            const char* const tilt = (frame / 60) % 2 == 0 ? "0.4,0,-0.9" : "-0.4,0,-0.9";
            script += std::to_string(frame) + " 0 buttons=" + (press ? "A" : "-") + " acc=" + tilt + "\n";
        }
        return script;
    }

    bool ReachTheRace() {
        double ignored = 0.0;
        u64 triangles = GXGetDrawnTriangleCount();
        for (int i = 0; i < SETTLE_FRAMES && !Playing(); ++i) {
            Frame(ignored);
            Present();
            CountFrameTriangles(triangles);
            if (MainProgram::Instance()->HasFailed()) {
                return false;
            }
        }
        for (int i = 0; i < WARM_FRAMES && Playing(); ++i) {
            Frame(ignored);
            Present();
            CountFrameTriangles(triangles);
        }
        return Playing();
    }

    // The frame just shown has been drawn: its triangles are those counted since the last.
    void CountFrameTriangles(u64& before) {
        const u64 now = GXGetDrawnTriangleCount();
        startTrianglesPeak = std::max(startTrianglesPeak, now - before);
        before = now;
    }

    const std::string disc;
    const std::string storage;
    const Discipline played;
    PadScript pads;
    bool started = false;
    u64 startTrianglesPeak = 0;
};
