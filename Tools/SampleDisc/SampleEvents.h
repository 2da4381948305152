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
    // The event indices of each stage. The game names an event's stage from a fixed table (the
    // results screen's title, the tournament lists), so each stage lists the events that table
    // gives it; the four it gives no stage are the ones no stage lists.
    static constexpr int STAGES[6][3] = {
        {4, 7, 14}, {0, 9, 18}, {6, 10, 16}, {2, 15, 17}, {3, 11, 19}, {13, 20, 21},
    };
    // The event indices of each predefined tournament, -1 for an empty slot.
    static constexpr int TOURNAMENTS[7][4] = {
        {0, 7, -1, -1},   {4, 11, 5, 12}, {14, 15, 16, 17}, {6, 13, -1, -1},
        {18, 19, 20, -1}, {21, 2, 9, -1}, {1, 8, 3, 10},
    };

    // Gives an initialised event logic the sample settings.
    static void Fill(EventLogic& logic);
};
