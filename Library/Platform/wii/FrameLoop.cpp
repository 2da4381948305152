/*
 * Runs one frame of the loop. It turns the ticks since the last frame into a smoothed or fixed
 * frame time and draws what the previous frame's update produced, unless the schedule skips
 * drawing. It then feeds input and updates either the whole program or only sound, cursors and the
 * home-button menu, as FrameSchedule::Decide chooses. A frame the fatal error screen drew over is
 * painted black before it is presented. The disc probe runs last; it may pause the thread and
 * leave the next frame undrawn.
 */
#include "Library/Platform/wii/FrameLoop.h"

#include "Console/pad/PadHost.h"
#include "Library/File/StdFile.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/HomeButton.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Cursors.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Library/Platform/HostSignals.h"
#include "Library/Platform/wii/MainWii.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Util/Color.h"

FrameLoop::FrameLoop(int timeSmoothing, float fixedFrameTime)
    : ring(timeSmoothing), fixedFrameTime(fixedFrameTime), previousTick(OSGetTick()) {}

void FrameLoop::PaintFrameBlack() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    if (graphics->BeginRender()) {
        Render2d::Instance()->RenderQuad(Align2d::fullscreenRect, Color::BLACK);
        graphics->EndRender();
    }
}

bool FrameLoop::RunFrame() {
    MainProgram* const program = MainProgram::Instance();
    // Closing the window presses power by itself (the window layer's events); the signals are
    // handed on here.
    HostSignals::Forward();
    const OSTick now = OSGetTick();
    // TickSeconds takes the tick difference as s32, so a wrapped counter still gives a small
    // positive time; Measure then caps it at 0.1 s.
    const float measured = ring.Measure(TickSeconds(previousTick, now));
    const float frameTime = fixedFrameTime > 0.0f ? fixedFrameTime : measured;
    previousTick = now;
    // TakeRender runs every frame so a skip set by a failed probe lasts exactly one frame; && then
    // keeps Render from running in that frame.
    const bool drawn = schedule.TakeRender() && program->Render();
    HomeButton* const home = HomeButton::Instance();
    WiiInput* const input = WiiInput::Instance();
    // The menu's state must reach the input before it updates.
    input->SetHomeMenuShown(home->IsShown());
    // The PC's remotes move in the game's time, which a fixed frame time sets apart from the
    // clock's.
    PadHost::Get().SetFrameTime(frameTime);
    input->Update(frameTime);
    InputController::Instance()->Update(frameTime);
    const bool requested = IsResetRequested() || IsShutDownRequested();
    const GameHooks* const hooks = GameHooks::Instance();
    const FrameSchedule::Frame frame =
        schedule.Decide(home->IsShown(), requested, hooks->IsSaving(), hooks->IsVideoPlaying());
    // Returning here leaves the frame drawn but not presented.
    if (frame.endRun) {
        return false;
    }
    if (frame.updateProgram) {
        program->Update(frameTime);
    } else if (frame.updateMenuOnly) {
        SoundEngine::Instance()->Update(frameTime);
        Cursors::Instance()->Update(frameTime);
        if (frame.fadeOutMenu) {
            home->FadeOut();
        }
        home->Update(frameTime);
        // Any menu choice ends the run; ShutDown reads the code to restart or leave.
        if (home->GetExitCode() != HomeButton::EXIT_NONE) {
            return false;
        }
    }
    if (program->HasFailed()) {
        return false;
    }
    FatalErrorScreen* const fatal = FatalErrorScreen::Instance();
    if (fatal->wasError) {
        PaintFrameBlack();
    }
    if (drawn) {
        program->Present();
    }
    // Cleared only after presenting, so the black paint covers just this frame.
    fatal->wasError = false;
    if (frame.probeDisc) {
        const bool readable = StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, false);
        const OSTime pause = schedule.AfterDiscProbe(readable);
        // A readable drive answers 0, so only a drive error sleeps.
        if (pause > 0) {
            OSSleepTicks(pause);
        }
    }
    return true;
}
