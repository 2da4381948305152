#pragma once

class EventLogic;

// The sample disc's event settings, our own: six career stages that mix the disciplines, their
// medal thresholds (race times that win low, freestyle and curling points that win high, the
// balance board a little more forgiving), the thresholds of the four events no stage lists,
// seven tournaments, happy scores, start delays, display formats and win modes. They go into
// the settings of the cast "Global" as its member "Event Logic" (see SampleGlobalSettings).
class SampleEvents {
public:
    static constexpr const char* MEMBER_NAME = "Event Logic";
    // The event indices of each stage.
    static constexpr int STAGES[6][3] = {
        {0, 11, 14}, {2, 7, 16}, {4, 6, 18}, {9, 13, 20}, {1, 15, 21}, {5, 10, 19},
    };
    // The event indices of each predefined tournament, -1 for an empty slot.
    static constexpr int TOURNAMENTS[7][4] = {
        {0, 7, -1, -1},   {4, 11, 5, 12}, {14, 15, 16, 17}, {6, 13, -1, -1},
        {18, 19, 20, -1}, {21, 2, 9, -1}, {1, 8, 3, 10},
    };

    // Gives an initialised event logic the sample settings.
    static void Fill(EventLogic& logic);
};
