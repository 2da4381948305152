/*
 * Draws the loading picture and tracks load progress for the singleton loading screen.
 * BeginLoading loads a randomly chosen background, resets the section stack and zeroes the
 * opacity; PushSection, SetProgress and PopSection fold nested sections into one progress figure,
 * and EndLoading clears them. Every picture goes through DoRender, reached either from Render on
 * the main thread or from DrawFrame on the draw thread, which the periodic alarm resumes between
 * BeginThreadedRendering and EndThreadedRendering. The two threads share the render lock, the
 * atomic isThreadedRendering and opacity and the pass count; EndThreadedRendering clears the flag
 * under the lock, so it waits for a pass already drawing.
 */
#include "Library/Main/LoadingScreen.h"

#include "Console/os/OSFatal.h"
#include "Console/os/OSTime.h"
#include "Console/sc/SC.h"
#include "Console/vi/VI.h"
#include "Library/CommonSettings.h"
#include "Library/File/DataFileSystem.h"
#include "Library/File/StdFile.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/TextureHandle.h"
#include "Library/Main/GameHooks.h"
#include "Library/Math/Math.h"
#include "Library/Math/Random.h"
#include "Library/Math/Vector2.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Library/Platform/MemoryTracker.h"
#include "Library/Platform/ResetRequests.h"
#include "Library/Threads/Thread.h"
#include "Library/Util/Color.h"
#include "Library/Util/SystemTime.h"

#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

constexpr const char* FLAKE_TEXTURE = "<CP>/Menu/Textures/snowflake.tga";
constexpr const char* BACKGROUND_A = "<CP>/Menu/Textures/InGameMenu/loadingscreen_main.tga";
constexpr const char* BACKGROUND_B = "<CP>/Menu/Textures/InGameMenu/loadingscreen_main_B.tga";
constexpr const char* LOADING_ARCHIVE = "data/LoadingScreen.dat";
// A loading into the state of this name, compared case-insensitively, draws only a black quad at
// the current opacity (renderingDisabled in DoRender).
constexpr const char* PLAIN_STATE = "LogoState";
// Snowflakes drawn by RenderLoadingDots, 50 reference units apart from x 580.
constexpr int FLAKE_COUNT = 6;
// The snowflake positions are given in this 1024 x 768 frame and mapped onto PictureArea, so they
// stay on the background at any screen size.
constexpr float REFERENCE_WIDTH = 1024.0f;
constexpr float REFERENCE_HEIGHT = 768.0f;

// The 1024 x 768 reference picture, centred and scaled uniformly onto the screen.
FRect PictureArea() {
    return Align2d::ConvertRect(FRect(0.0f, 0.0f, REFERENCE_WIDTH, REFERENCE_HEIGHT),
                                Align2d::COORD_ALIGN_CENTER, Align2d::COORD_ALIGN_CENTER,
                                Align2d::SIZE_SCALE_UNIFORM, Align2d::SIZE_SCALE_UNIFORM);
}

// A copy with only the alpha replaced, so the constant colours can be faded.
Color WithAlpha(const Color& color, float alpha) {
    Color result = color;
    result.alpha = alpha;
    return result;
}

// Drops one reference and nulls the pointer; a second call, or a call on null, does nothing.
void Release(Texture*& texture) {
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}

// "name.tga" becomes "name_16.tga".
String WidescreenName(const char* file) {
    // With no dot, "name" becomes "name_16". strrchr finds the last dot, so "a.b.tga" keeps "a.b",
    // gets "_16" and then ".tga" again.
    String name = file;
    const char* const dot = std::strrchr(file, '.');
    if (dot == nullptr) {
        name += "_16";
        return name;
    }
    name.Assign(file, dot);
    name += "_16";
    name += dot;
    return name;
}

}  // namespace

// The alarm is created before the draw thread exists; DrawFrame suspends the thread after each
// pass until the alarm callback resumes it.
LoadingScreen::LoadingScreen() {
    OSCreateAlarm(&alarm);
    StartDrawThread();
}

// The alarm goes first so the callback can no longer resume the thread, and the flag is cleared so
// a pass that has not yet tested it draws nothing before the join.
LoadingScreen::~LoadingScreen() {
    OSCancelAlarm(&alarm);
    isThreadedRendering = false;
    EndDrawThread();
}

// Does nothing while a thread exists, so Init right after construction keeps the one thread and
// Init after Exit makes a new one.
void LoadingScreen::StartDrawThread() {
    if (drawThread != nullptr) {
        return;
    }
    using Draw = Thread::Work::MemberDelegate<LoadingScreen>;
    // The delegate runs DrawFrame on this object.
    drawThread = new Thread(Thread::Work(new Draw(this, &LoadingScreen::DrawFrame)));
    drawThread->SetPriority(Thread::PRIORITY_HIGH);
}

void LoadingScreen::EndDrawThread() {
    // Join resumes a suspended thread so that it sees the request to end, and waits for it.
    delete drawThread;
    // Null tells StartDrawThread and the alarm callback that no thread exists.
    drawThread = nullptr;
}

void LoadingScreen::Init() {
    // The thread and the lock are set up before any texture loads here, so these loads already
    // take the lock.
    StartDrawThread();
    // Textures set up on the main thread while the draw thread draws take the same lock.
    TextureHandle::SetRenderLock(&lock);
    homeButtonDisabledElement.Init();
    // Released first so a repeated Init does not keep the earlier snowflake's reference.
    Release(flake);
    flake = TextureManager::Instance()->Load(FLAKE_TEXTURE, 1, true, true);
}

void LoadingScreen::Exit() {
    // The alarm and the draw passes stop first, under the lock; only then is the thread joined and
    // the lock unhooked from the textures before the pictures go.
    if (isThreadedRendering) {
        EndThreadedRendering();
    }
    // The program is shutting down: the draw thread ends here rather than with the process,
    // so that nothing of it runs on while the graphics go.
    EndDrawThread();
    TextureHandle::SetRenderLock(nullptr);
    Release(background);
    Release(flake);
    homeButtonDisabledElement.Exit();
}

void LoadingScreen::BeginLoading(const char* stateName, const char* /*unused1*/,
                                 const char* /*unused2*/) {
    // A null name gives the full picture.
    renderingDisabled = stateName != nullptr && strcasecmp(stateName, PLAIN_STATE) == 0;
    DataFileSystem* const archives = DataFileSystem::Instance();
    // The archive holds the backgrounds; it is open only while the chosen picture loads.
    archives->Open(LOADING_ARCHIVE, DataFileSystem::OM_LEAVE, DataFileSystem::MH_DEFAULT);
    // Only the value 1 picks BACKGROUND_A; any other value picks BACKGROUND_B.
    const char* const file = Random::Int(0, 2) == 1 ? BACKGROUND_A : BACKGROUND_B;
    // On a 16:9 screen the widescreen file, for example loadingscreen_main_16.tga.
    const String path = SCGetAspectRatio() == SC_ASPECT_RATIO_16x9 ? WidescreenName(file) : String(file);
    // The new picture is loaded before the old one is released, so a picture used by both loadings
    // keeps a reference throughout.
    Texture* const loaded = TextureManager::Instance()->Load(path.c_str(), 1, true, true);
    Release(background);
    background = loaded;
    archives->Close(LOADING_ARCHIVE, false);
    isActive = true;
    // The first Render of this loading then draws whatever renderInterval says.
    drawnThisLoading = false;
    loadingTimer.Start();
    // One root section carrying the whole share; the PopSection in EndLoading removes it.
    activeSections.clear();
    activeSections.reserve(SECTION_RESERVE);
    PushSection(1.0f);
    // The picture starts invisible; the program object's fade raises the opacity.
    SetOpacity(0.0f);
    UpdateProgress();
}

void LoadingScreen::EndLoading() {
    // With the root popped there is no parent to add its share to, and the empty stack makes
    // UpdateProgress give 0.
    PopSection();
    activeSections.clear();
    // The memory reserved for the sections is freed between loadings.
    activeSections.shrink_to_fit();
    loadingTimer.Stop();
    isActive = false;
}

void LoadingScreen::CleanUp() {
    Release(background);
}

void LoadingScreen::SetOpacity(float value) {
    // Clamped to 0..1, the range DoRender's split at 0.5 expects.
    opacity = Math::Clamp(value, 0.0f, 1.0f);
}

void LoadingScreen::PushSection(float percentOfParent) {
    // A new section starts at 0 and receives SetProgress until it is popped.
    activeSections.push_back(Section{percentOfParent, 0.0f});
}

void LoadingScreen::PopSection() {
    if (activeSections.empty()) {
        return;
    }
    // The popped child counts as finished: its whole share is added to the parent's progress,
    // whatever value it had reached.
    const float share = activeSections.back().percentOfParent;
    activeSections.pop_back();
    if (!activeSections.empty()) {
        activeSections.back().current += share;
    }
    UpdateProgress();
}

void LoadingScreen::SetProgress(float progress, bool force) {
    // Only the innermost section changes; before BeginLoading or after EndLoading nothing happens.
    if (!isActive || activeSections.empty()) {
        return;
    }
    activeSections.back().current = progress;
    UpdateProgress();
    Render(force);
}

void LoadingScreen::UpdateProgress() {
    // Shares multiply down the stack. Example: root 1.0 at 0.5, child 0.4 at 0.5: the root adds
    // 0.5, the child 0.4 x 0.5 = 0.2, so 0.7.
    float share = 1.0f;
    float progress = 0.0f;
    for (const Section& section : activeSections) {
        share *= section.percentOfParent;
        progress += share * section.current;
    }
    currentProgress = Math::Clamp(progress, 0.0f, 1.0f);
}

void LoadingScreen::Render(bool force) {
    // The main thread draws nothing while the draw thread owns the screen.
    if (!isActive || isThreadedRendering) {
        return;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    const float now = SystemTime::Instance()->GetCurrentTick();
    const bool inFrame = graphics->IsInBeginRender();
    // The interval holds back only pictures outside a frame after the first; fabs makes a step of
    // the clock backwards count like one forwards.
    if (!inFrame && !force && drawnThisLoading && std::fabs(now - lastTimeRendered) < renderInterval) {
        return;
    }
    lastTimeRendered = now;
    drawnThisLoading = true;
    // Inside the program object's frame its owner does End and Present.
    if (inFrame) {
        DoRender();
        return;
    }
    // A failed BeginRender draws nothing, but the time is already recorded, so the next attempt
    // waits a full interval.
    if (graphics->BeginRender()) {
        DoRender();
        graphics->EndRender();
        graphics->Present();
    }
}

void LoadingScreen::HandleResetOrPowerOff() {
    if ((IsResetRequested() || IsShutDownRequested()) && !GameHooks::Instance()->IsSaving()) {
        // The main thread may not reach its frame loop for a long time while a state loads.
        const bool reset = IsResetRequested();
        // The screen is blackened, the change flushed and a retrace awaited before the system
        // restarts or powers off.
        VISetBlack(true);
        VIFlush();
        VIWaitForRetrace();
        if (reset) {
            OSRestart(0);
        }
        OSShutdownSystem();
    }
}

void LoadingScreen::DoRender() {
    // Every pass, from either thread, is counted and first carries out a pending reset or
    // power-off.
    ++passCount;
    HandleResetOrPowerOff();
    Render2d* const render2d = Render2d::Instance();
    // One value for the whole picture, however the main thread changes it meanwhile.
    const float opacity = this->opacity.load();
    if (renderingDisabled) {
        // The plain picture: black only, without Begin/End or the icon.
        render2d->RenderQuad(Align2d::fullscreenRect, WithAlpha(Color::BLACK, opacity));
        return;
    }
    render2d->Begin(true, true);
    // The fade runs in two halves. Opacity 0 to 0.5 blackens the screen with alpha 2 x opacity
    // (0.25 gives 0.5); 0.5 to 1 fades the background and flakes in over full black with alpha 2 x
    // opacity - 1 (0.75 gives 0.5).
    if (opacity <= 0.5f) {
        // The icon fades with the black, then stays at full strength.
        homeButtonDisabledElement.fadeOpacity = 2.0f * opacity;
        render2d->RenderQuad(Align2d::fullscreenRect, WithAlpha(Color::BLACK, 2.0f * opacity));
    } else {
        homeButtonDisabledElement.fadeOpacity = 1.0f;
        const float alpha = 2.0f * opacity - 1.0f;
        render2d->RenderQuad(Align2d::fullscreenRect, Color::BLACK);
        if (background != nullptr) {
            render2d->RenderQuad(PictureArea(), background, WithAlpha(Color::WHITE, alpha), nullptr, true);
        }
        if (showLoadingDots) {
            RenderLoadingDots(alpha);
        }
    }
    homeButtonDisabledElement.Render2d();
    render2d->End();
}

void LoadingScreen::RenderLoadingDots(float alpha) {
    // Without the snowflake texture no flakes are drawn.
    if (flake == nullptr) {
        return;
    }
    // t is in seconds from the 32-bit tick counter.
    const float t = static_cast<float>(OSGetTick()) / static_cast<float>(OS_TIMER_CLOCK);
    const FRect area = PictureArea();
    // All flakes turn together by the angle 2t, 2 radians a second.
    const float cosine = std::cos(2.0f * t);
    const float sine = std::sin(2.0f * t);
    Vector2 uvs[4] = {Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f), Vector2(0.0f, 1.0f)};
    const Color white = WithAlpha(Color::WHITE, alpha);
    const Color colors[4] = {white, white, white, white};
    for (int i = 0; i < FLAKE_COUNT; ++i) {
        // Each size pulses between 18 and 42 at 5 radians a second; the phase steps by pi/8 per
        // flake, so the pulse runs along the row.
        const float s = std::sin(static_cast<float>(i) * Math::PI / 8.0f - 5.0f * t);
        const float size = 30.0f + 12.0f * s;
        // Flake i is centred at x 580 + 50i, y 642; for example i = 2 with size 30 has its left
        // edge at 665.
        const float x = 580.0f + 50.0f * static_cast<float>(i) - size / 2.0f;
        const float y = 642.0f - size / 2.0f;
        // Positions map through the picture area, sizes through uniform scaling, so the flakes
        // stay square.
        const float left = area.x + x * area.width / REFERENCE_WIDTH;
        const float top = area.y + y * area.height / REFERENCE_HEIGHT;
        const float width =
            Align2d::ConvertSize(0.0f, size, Align2d::DIM_LEFT_WIDTH, Align2d::SIZE_SCALE_UNIFORM);
        const float height =
            Align2d::ConvertSize(0.0f, size, Align2d::DIM_TOP_HEIGHT, Align2d::SIZE_SCALE_UNIFORM);
        const float centreX = left + width / 2.0f;
        const float centreY = top + height / 2.0f;
        const float corners[4][2] = {{-width / 2.0f, -height / 2.0f},
                                     {width / 2.0f, -height / 2.0f},
                                     {width / 2.0f, height / 2.0f},
                                     {-width / 2.0f, height / 2.0f}};
        Vector2 vertices[4];
        for (int c = 0; c < 4; ++c) {
            const float dx = corners[c][0];
            const float dy = corners[c][1];
            // Each corner is rotated about the flake's centre by the shared angle.
            vertices[c] = Vector2(centreX + dx * cosine - dy * sine, centreY + dx * sine + dy * cosine);
        }
        Render2d::Instance()->RenderQuad(vertices, flake, colors, uvs, true, nullptr);
    }
}

void LoadingScreen::BeginThreadedRendering() {
    // The fatal error screen is off while the draw thread draws; the flag is set before the alarm,
    // so the first wake-up already draws.
    FatalErrorScreen::Instance()->isEnabled = false;
    isThreadedRendering = true;
    // Cancelled first so one schedule remains, starting now and repeating every ALARM_PERIOD.
    OSCancelAlarm(&alarm);
    const OSTime period = OSSecondsToTicks(ALARM_PERIOD);
    OSSetPeriodicAlarm(&alarm, OSGetTime(), period, &LoadingScreen::LoadingScreenCallback);
}

void LoadingScreen::EndThreadedRendering() {
    // Taking the lock waits out a pass that is drawing; the alarm is cancelled afterwards, so a
    // late wake-up finds the flag cleared.
    lock.Lock();
    isThreadedRendering = false;
    lock.Unlock();
    OSCancelAlarm(&alarm);
    FatalErrorScreen::Instance()->isEnabled = true;
}

void LoadingScreen::LoadingScreenCallback(OSAlarm* /*alarm*/, OSContext* /*context*/) {
    Thread* const thread = Instance()->drawThread;
    // Only a suspended thread is resumed: a wake-up that comes during a pass does nothing, so
    // passes never queue up.
    if (thread != nullptr && thread->IsSuspended()) {
        thread->Start();
    }
}

void LoadingScreen::DrawFrame() {
    // The thread lives from construction to destruction: a wake-up that comes after the
    // screen was taken back (a state that loaded within one alarm period) only finds nothing
    // to draw, and the thread sleeps on until the next loading.
    GraphicsManager* const graphics = GraphicsManager::Instance();
    while (!drawThread->IsTerminating()) {
        // A pass whose disc check returns false takes neither the lock nor draws, and goes
        // straight to sleep.
        if (StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, true, false)) {
            EnterRenderLock();
            if (isThreadedRendering) {
                lastTimeRendered = SystemTime::Instance()->GetCurrentTick();
                drawnThisLoading = true;
                // When a frame is already open, the pass draws into it and leaves End and Present
                // to that frame's owner.
                const bool beganFrame = !graphics->IsInBeginRender();
                // Without a device to draw on (the graphics not up, or already gone) the
                // pass only carries out a pending reset or power-off.
                if (beganFrame && !graphics->BeginRender()) {
                    HandleResetOrPowerOff();
                } else {
                    DoRender();
                    if (CommonSettings::Instance()->renderMemoryMap) {
                        MemoryTracker::RenderMemoryMap(false);
                    }
                    if (beganFrame) {
                        graphics->EndRender();
                        graphics->Present();
                        graphics->Sync();
                    }
                }
            }
            LeaveRenderLock();
        }
        // Checked again so a thread asked to end leaves without suspending.
        if (drawThread->IsTerminating()) {
            break;
        }
        drawThread->Suspend();
    }
}

void LoadingScreen::RenderSimple() {
    // Does nothing while a loading is being drawn by either path.
    if (isActive || isThreadedRendering) {
        return;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    const bool beganFrame = !graphics->IsInBeginRender();
    // Without a device nothing is drawn.
    if (beganFrame && !graphics->BeginRender()) {
        return;
    }
    // Only a frame begun here is first cleared to black over the framebuffer's area; inside
    // another frame the flakes and icon go over what is there.
    if (beganFrame) {
        if (const RenderTarget* const target = graphics->GetFramebufferRenderTarget()) {
            graphics->ColorRegion(IRect(static_cast<int>(target->GetX()), static_cast<int>(target->GetY()),
                                        target->GetWidth(), target->GetHeight()),
                                  Color::BLACK);
        }
    }
    Render2d* const render2d = Render2d::Instance();
    render2d->Begin(true, true);
    // Flakes and icon at full strength, whatever the opacity.
    RenderLoadingDots(1.0f);
    homeButtonDisabledElement.fadeOpacity = 1.0f;
    homeButtonDisabledElement.Render2d();
    render2d->End();
    if (beganFrame) {
        graphics->EndRender();
        graphics->Present();
    }
}

bool LoadingScreen::ShouldWaitAfterLoad(const char* /*stateName*/) const {
    // Never asks for a wait after a load, whatever the state.
    return false;
}
