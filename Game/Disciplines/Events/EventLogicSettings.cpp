/*
 * Reads and writes EventLogic's tunable values through a Serializer inside one EventLogic section.
 * The section holds six stage sections, the lost-event thresholds, tournaments 1 to 7, per-event
 * happy scores and delays, and per-competition display formats and win modes. Keys are built from
 * positions, device and medal names, or an event's short name. The event table must be filled
 * before reading, since the valid ranges and the fallbacks come from its size. Every int that
 * picks from a list goes through UpdateChoice.
 */
#include "Game/Disciplines/Events/EventLogic.h"

#include "Library/Debug/Debug.h"
#include "Library/Serialization/Serializer.h"

#include <set>

namespace {

// The sections of values kept per event or per competition carry no name of their own.
constexpr const char* UNNAMED = "Unknown";
// Indexed by device in SerializeThresholds: 0 is the remote ranking, 1 the balance-board one.
constexpr const char* DEVICE_KEYS[2] = {"Wiimote", "Balance"};
// In the order the keys follow each other: bronze first.
constexpr EventLogic::Medal KEY_MEDALS[3] = {EventLogic::MEDAL_BRONZE, EventLogic::MEDAL_SILVER,
                                             EventLogic::MEDAL_GOLD};
// Paired by position with KEY_MEDALS, so "Bronze" reads and writes scores[MEDAL_BRONZE], index 2.
constexpr const char* MEDAL_KEYS[3] = {"Bronze", "Silver", "Gold"};

// The six thresholds of one event, keys suffixed (by the position in a stage, or nothing).
void SerializeThresholds(Serializer* serializer, CareerRanking& wiiMote, CareerRanking& balanceBoard,
                         const char* suffix) {
    CareerRanking* const rankings[2] = {&wiiMote, &balanceBoard};
    for (int device = 0; device < 2; ++device) {
        for (int m = 0; m < 3; ++m) {
            // Example: the remote device, the first key medal and suffix "2" give
            // "WiimoteBronze2"; the lost events pass an empty suffix, giving "WiimoteBronze".
            const String key = String::Create("%s%s%s", DEVICE_KEYS[device], MEDAL_KEYS[m], suffix);
            serializer->Update(key.c_str(), &rankings[device]->scores[KEY_MEDALS[m]]);
        }
    }
}

// An int setting that names one of count choices; any other value read is reported and
// replaced by the fallback.
void UpdateChoice(Serializer* serializer, const char* key, int* value, int count, int fallback) {
    serializer->Update(key, value);
    // Checked only on reading; a written value goes out as it is held. Example: with count 3, a
    // read 5 is warned about and replaced by the fallback.
    if (serializer->IsReading() && (*value < 0 || *value >= count)) {
        Warning("EventLogic: %s %d out of range, %d used", key, *value, fallback);
        *value = fallback;
    }
}

}  // namespace

void EventLogic::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("EventLogic", name);
    SerializeStages(serializer, name);
    SerializeLostEvents(serializer, name);
    SerializeTournaments(serializer, name);
    SerializeEventValues(serializer);
    SerializeCompetitionValues(serializer);
    serializer->SectionEnd();
}

void EventLogic::SerializeStages(Serializer* serializer, const char* name) {
    const int eventCount = static_cast<int>(eventList.size());
    for (unsigned int s = 0; s < STAGE_COUNT; ++s) {
        CareerEventGroup& stage = stages[s];
        serializer->Section(String::Create("Stage%u", s + 1).c_str(), name);
        for (unsigned int e = 0; e < EVENTS_PER_STAGE; ++e) {
            const String key = String::Create("Event%u", e + 1);
            serializer->Hint(key.c_str(), comboString.c_str());
            // The default walks the table in stage order and wraps at its end: with 22 events,
            // stage 3 (s 2) position 2 (e 1) falls back to event 7. An empty table gives 0.
            const int fallback = eventCount > 0 ? static_cast<int>((s * EVENTS_PER_STAGE + e) % eventCount) : 0;
            UpdateChoice(serializer, key.c_str(), &stage.eventIndex[e], eventCount, fallback);
            SerializeThresholds(serializer, stage.wiiMoteRanking[e], stage.balanceBoardRanking[e],
                                String::Create("%u", e + 1).c_str());
        }
        serializer->SectionEnd();
    }
}

void EventLogic::CollectLostEvents() {
    std::set<int> listed;
    // Every stage slot counts as listed, whatever its value; values outside the table simply match
    // no event below.
    for (const CareerEventGroup& stage : stages) {
        listed.insert(std::begin(stage.eventIndex), std::end(stage.eventIndex));
    }
    for (int index = 0; index < static_cast<int>(eventList.size()); ++index) {
        if (listed.count(index) == 0) {
            // try_emplace keeps thresholds an event already has and adds 0.0 ones otherwise;
            // entries are never removed here, so one stays after a stage comes to list its event.
            wiiMoteNoCareerEvents.try_emplace(index);
            balanceBoardNoCareerEvents.try_emplace(index);
        }
    }
}

void EventLogic::SerializeLostEvents(Serializer* serializer, const char* name) {
    // Run first so every unlisted event has an entry to read into.
    CollectLostEvents();
    serializer->Section("Lost events", name);
    for (auto& [index, wiiMote] : wiiMoteNoCareerEvents) {
        // Map entries outside the table are skipped, since eventList[index] would be out of range.
        if (!IsEventIndex(index)) {
            continue;
        }
        serializer->Section(GetShortName(eventList[index]).c_str(), name);
        // operator[] adds a missing balance-board entry, keeping the two maps matched by index.
        SerializeThresholds(serializer, wiiMote, balanceBoardNoCareerEvents[index], "");
        serializer->SectionEnd();
    }
    serializer->SectionEnd();
}

// Each slot is kept as its event index plus one, so that 0 is the empty slot ("[NONE]").
void EventLogic::SerializeTournaments(Serializer* serializer, const char* name) {
    const int eventCount = static_cast<int>(eventList.size());
    // Only tournaments 1 to 7 are stored; the custom one at CUSTOM_TOURNAMENT is not.
    for (unsigned int t = 0; t < CUSTOM_TOURNAMENT; ++t) {
        serializer->Section(String::Create("Tournament%u", t + 1).c_str(), name);
        for (unsigned int slot = 0; slot < EVENTS_PER_TOURNAMENT; ++slot) {
            const String key = String::Create("Event%u", slot + 1);
            int value = tournaments[t].eventIndex[slot] + 1;
            serializer->Hint(key.c_str(), tournamentComboString.c_str());
            // The range is eventCount + 1 to admit 0. Example with 22 events: index 4 is written
            // as 5; a read 0 becomes -1, an empty slot; a read 30 is out of range, falls back to 0
            // and so also becomes empty.
            UpdateChoice(serializer, key.c_str(), &value, eventCount + 1, 0);
            tournaments[t].eventIndex[slot] = value - 1;
        }
        serializer->SectionEnd();
    }
}

void EventLogic::SerializeEventValues(Serializer* serializer) {
    serializer->Section("HappyScores", UNNAMED);
    for (DisciplineEvent& event : eventList) {
        const String shortName = GetShortName(event);
        // happyScore[0] is stored under "<short name>Score" and happyScore[1] under "<short
        // name>_BB_Score", for example "SkiDownhill01Score".
        serializer->Update(String::Create("%sScore", shortName.c_str()).c_str(), &event.happyScore[0]);
        serializer->Update(String::Create("%s_BB_Score", shortName.c_str()).c_str(), &event.happyScore[1]);
    }
    serializer->SectionEnd();
    serializer->Section("RaceTimeDelays", UNNAMED);
    for (DisciplineEvent& event : eventList) {
        serializer->Update(String::Create("%sDelay", GetShortName(event).c_str()).c_str(), &event.raceTimeDelay);
    }
    serializer->SectionEnd();
}

void EventLogic::SerializeCompetitionValues(Serializer* serializer) {
    serializer->Section("DisciplineDisplayFormats", UNNAMED);
    // The keys are the competition names, one per competition in enum order.
    for (int competition = 0; competition < COMPETITION_COUNT; ++competition) {
        const char* const key = CompetitionName(static_cast<CompetitionType>(competition));
        // Copied through an int because UpdateChoice works on ints; an out-of-range read falls
        // back to DISPLAYFORMAT_INT.
        int format = displayFormats[competition];
        serializer->Hint(key, "combobox [int][float][time]");
        UpdateChoice(serializer, key, &format, Highscore::DISPLAYFORMAT_COUNT, Highscore::DISPLAYFORMAT_INT);
        displayFormats[competition] = static_cast<Highscore::DisplayFormat>(format);
    }
    serializer->SectionEnd();
    serializer->Section("DisciplineWinModes", UNNAMED);
    for (int competition = 0; competition < COMPETITION_COUNT; ++competition) {
        const char* const key = CompetitionName(static_cast<CompetitionType>(competition));
        serializer->Hint(key, "combobox [HighestWins][LowestWins]");
        // Two choices, so only 0 (highest wins) or 1 is kept; any other read value reverts to 0.
        UpdateChoice(serializer, key, &highestWins[competition], 2, 0);
    }
    serializer->SectionEnd();
}
