#pragma once
#include "Console/os/OSTime.h"

class Texture;

// The wrist-strap reminder shown once at start-up, before anything else is loaded, in a
// blocking loop of its own (it is no game state of the state machine): the picture of the
// console's language fades in from black, stays until the player presses a button on remote 0
// (taken only after a short while, so that a press left over from power-on does not skip it)
// or a time limit has passed, and fades out again.
class StrapReminderState {
public:
    enum State : int {
        FADE_IN = 0,
        SHOW_STRAPREMINDER = 1,
        FADE_OUT = 2,
    };

    static constexpr const char* TEXTURE_PATTERN = "<CP>/StrapReminder/strapA_%s.tga";
    static constexpr float FADE_SECONDS = 0.5f;
    // Presses before this time do not end the reminder.
    static constexpr float EARLIEST_PRESS = 1.5f;
    // Without a press the reminder fades out at this time.
    static constexpr float LONGEST_SHOW = 20.5f;
    // The cross pad, plus, minus, 1, 2, A and B; Home and the extension's buttons are not taken.
    static constexpr u32 BUTTON_MASK = 0x1f1f;

    // Switches remote 0's pointer off, loads the picture of the console's language (or the
    // missing-texture picture) and clears colour and depth each frame.
    StrapReminderState();
    // Drops the picture, sets the program object's fade time to 1 s (the first state fades in
    // over that) and checks the drive, whose state nobody has looked at while the loop ran.
    ~StrapReminderState();
    StrapReminderState(const StrapReminderState&) = delete;
    StrapReminderState& operator=(const StrapReminderState&) = delete;

    // Each pass: the time since the start stamp less the time of the passes before, the
    // remotes, the reminder's update, a white screen with the reminder drawn in a 2D pass, the
    // picture presented, a pending reset or power-off carried out. The loop ends when the
    // update answers false.
    static void DoStrapReminder();

    // False once the reminder has faded out.
    bool Update(float dt);
    void Render2d();

    // The word of the picture's file name for a console language code; English for codes
    // outside English to Dutch.
    static const char* LanguageWord(u8 languageCode);

    State GetState() const { return state; }
    float GetFadeFactor() const { return fadeFactor; }
    float GetTotalTime() const { return totalTimer; }
    const Texture* GetTexture() const { return strapA; }

    // The passes the last reminder drew.
    static unsigned int GetPassCount() { return passCount; }

    // The clock the loop times its passes by; null for the platform clock (tests set their own).
    using Clock = OSTime (*)();
    static void SetClock(Clock newClock) { clock = newClock != nullptr ? newClock : &OSGetTime; }

private:
    bool IsSkipRequested() const;
    void RenderPicture() const;
    static void PaceOnTheRetrace();

    State state = FADE_IN;
    // Owned reference.
    Texture* strapA = nullptr;
    // 0: covered by black, 1: fully visible.
    float fadeFactor = 0.0f;
    float totalTimer = 0.0f;

    static inline unsigned int passCount = 0;
    static inline Clock clock = &OSGetTime;
};
