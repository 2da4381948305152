#pragma once

// The wrist-strap reminder shown once at start-up, before anything else is loaded, in a
// blocking loop of its own (it is no game state of the state machine). So far the reminder
// has nothing to show and ends at its first update; its picture and its wait for the player
// come with the front end.
class StrapReminderState {
public:
    StrapReminderState() = default;
    // Sets the program object's fade time to 1 s: the first state fades in over that.
    ~StrapReminderState();
    StrapReminderState(const StrapReminderState&) = delete;
    StrapReminderState& operator=(const StrapReminderState&) = delete;

    // Each pass: the time since the last, the reminder's update, a white screen with the
    // reminder drawn in a 2D pass, the picture presented, a pending reset or power-off carried
    // out. The loop ends when the update answers false.
    static void DoStrapReminder();

    // False once the reminder is done.
    bool Update(float dt);
    void Render2d();

    // The passes the last reminder drew.
    static unsigned int GetPassCount() { return passCount; }

private:
    static inline unsigned int passCount = 0;
};
