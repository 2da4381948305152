/*
 * Shows the start-up strap reminder in a blocking loop of its own: the constructor loads the
 * picture of the console's language, DoStrapReminder times each pass with the settable clock and
 * drives the remotes, Update and a 2D pass, and the destructor, run when the loop's local reminder
 * goes out of scope, sets the first state's fade time and checks the drive. Update steps fade-in,
 * show and fade-out; Render2d draws white, the picture and a black cover of opacity 1 -
 * fadeFactor.
 */
#include "Game/GameStates/StrapReminderState.h"

#include "Console/os/OSTime.h"
#include "Console/sc/SC.h"
#include "Console/vi/VI.h"
#include "Library/File/StdFile.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/MainProgram.h"
#include "Library/Platform/wii/MainWii.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

#include <cfloat>
#include <cmath>

namespace {

// The only remote whose pointer is switched off and whose buttons are read.
constexpr int REMOTE = 0;
// The first state fades in over this once the reminder is gone.
constexpr float FIRST_STATE_FADE_TIME = 1.0f;

}  // namespace

StrapReminderState::StrapReminderState() {
    WiiInput::Instance()->EnableDPD(REMOTE, false);
    // A French console loads "<CP>/StrapReminder/strapA_French.tga".
    const String name = String::Create(TEXTURE_PATTERN, LanguageWord(SCGetLanguage()));
    strapA = TextureManager::Instance()->Load(name.c_str(), 1, true, true);
    GraphicsManager::Instance()->SetClearFlags(true, true);
}

StrapReminderState::~StrapReminderState() {
    if (strapA != nullptr) {
        strapA->RemoveReference();
        strapA = nullptr;
    }
    // Set here so it is in place when the first state starts after the loop.
    MainProgram::Instance()->fadeTime = FIRST_STATE_FADE_TIME;
    StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, true);
}

const char* StrapReminderState::LanguageWord(u8 languageCode) {
    switch (languageCode) {
        case SC_LANG_GERMAN:
            return "German";
        case SC_LANG_FRENCH:
            return "French";
        case SC_LANG_SPANISH:
            return "Spanish";
        case SC_LANG_ITALIAN:
            return "Italian";
        case SC_LANG_DUTCH:
            return "Dutch";
        default:
            return "English";
    }
}

void StrapReminderState::DoStrapReminder() {
    StrapReminderState reminder;
    passCount = 0;
    // Every pass measures from this one stamp and dt is the difference of two totals, so rounding
    // in dt does not add up over the passes.
    const OSTime start = clock();
    float previousElapsed = 0.0f;
    bool running = true;
    while (running) {
        // Clock ticks divided by OS_TIMER_CLOCK give seconds.
        const float elapsed =
            static_cast<float>(static_cast<double>(clock() - start) / static_cast<double>(OS_TIMER_CLOCK));
        const float dt = elapsed - previousElapsed;
        previousElapsed = elapsed;
        // The frame loop does not run yet: the reminder reads the remotes itself.
        WiiInput::Instance()->Update(dt);
        running = reminder.Update(dt);
        GraphicsManager* const graphics = GraphicsManager::Instance();
        // When BeginRender fails nothing is drawn, but the update, pass count and reset check
        // still run.
        if (graphics->BeginRender()) {
            graphics->ColorRegion(graphics->GetViewPort(), Color::WHITE);
            ::Render2d* const render2d = ::Render2d::Instance();
            render2d->Begin(true, true);
            reminder.Render2d();
            render2d->End();
            graphics->EndRender();
            graphics->Present();
        }
        ++passCount;
        DoResetOrShutdown();
        PaceOnTheRetrace();
    }
}

// The reminder stands for a time, not a number of pictures. Where presenting does not wait for
// the retrace (headless), the loop waits instead: unpaced it drew as fast as the host could for
// the whole 20 seconds. A test's own clock runs on without waits.
void StrapReminderState::PaceOnTheRetrace() {
    if (clock == &OSGetTime && !GraphicsManager::Instance()->IsVSync()) {
        VIWaitForRetrace();
    }
}

bool StrapReminderState::Update(float dt) {
    totalTimer += dt;
    if (state == FADE_IN) {
        // At 60 passes a second each step adds about 0.033, so the fade-in takes 30 passes.
        fadeFactor += dt / FADE_SECONDS;
        if (fadeFactor >= 1.0f) {
            fadeFactor = 1.0f;
            state = SHOW_STRAPREMINDER;
        }
    }
    // An if, not an else: once fading out it returns here, so the timer and buttons are no longer
    // tested.
    if (state == FADE_OUT) {
        fadeFactor -= dt / FADE_SECONDS;
        if (fadeFactor <= 0.0f) {
            fadeFactor = 0.0f;
            return false;
        }
        return true;
    }
    // With no press, the fade-out starts at 20.5 s and ends about 0.5 s later; it begins from the
    // current fadeFactor.
    if (totalTimer > EARLIEST_PRESS && (IsSkipRequested() || totalTimer >= LONGEST_SHOW)) {
        state = FADE_OUT;
    }
    return true;
}

bool StrapReminderState::IsSkipRequested() const {
    return (WiiInput::Instance()->GetButtonsTriggered(REMOTE) & BUTTON_MASK) != 0;
}

void StrapReminderState::Render2d() {
    ::Render2d* const render2d = ::Render2d::Instance();
    render2d->RenderQuad(Align2d::fullscreenRect, Color::WHITE);
    RenderPicture();
    // The cover is skipped while the picture is fully visible.
    if (std::fabs(fadeFactor - 1.0f) > FLT_EPSILON) {
        render2d->RenderQuad(Align2d::fullscreenRect, Color(0.0f, 0.0f, 0.0f, 1.0f - fadeFactor));
    }
}

// Over the full height, as wide as keeps the picture's pixels square in the window, centred.
void StrapReminderState::RenderPicture() const {
    const GraphicsManager* const graphics = GraphicsManager::Instance();
    const FRect& screen = Align2d::fullscreenRect;
    const float windowWidth = static_cast<float>(graphics->GetWindowWidth());
    const float windowHeight = static_cast<float>(graphics->GetWindowHeight());
    float width = screen.width;
    if (windowWidth > 0.0f && windowHeight > 0.0f && screen.height > 0.0f) {
        // A 800x600 screen in a 800x450 window gives width 800 × (1 / (600/450)) = 600, placed 100
        // in from the left.
        width = screen.width * ((screen.width / windowWidth) / (screen.height / windowHeight));
    }
    const FRect rect(screen.x + 0.5f * (screen.width - width), screen.y, width, screen.height);
    ::Render2d::Instance()->RenderQuad(rect, strapA, Color::WHITE, FRect(0.0f, 0.0f, 1.0f, 1.0f), true);
}
