#pragma once
#include "Game/Disciplines/DisciplineState.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/CompetitionType.h"
#include "Library/Main/GameState.h"
#include "Tests/Support/IdleState.h"
#include "Tests/Support/RaceProgram.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <memory>
#include <string>

// A test's own race state started as the game starts a race: on the first event of its
// competition in the game's event table, on that event's level of the sample disc. A race checks
// the files its event and level stand on as it starts, and stops on the fatal error screen
// without them, so a state under test is given the event the race-frame runs give theirs. The
// whole program runs beside it on a copy of the disc (in a state that does nothing), for the
// services a race starts on; its frames are the test's to run. The test exits its state before
// this goes.
//   SampleRaceEvent race(BIATHLON_COMPETITION);
//   ASSERT_TRUE(race.Open(reason)) << reason;  // the program, then the test's players
//   ASSERT_TRUE(race.Start(state, reason)) << reason;
class SampleRaceEvent {
public:
    explicit SampleRaceEvent(CompetitionType competition) : competition(competition) {
        EventLogic events;
        events.Init();
        if (const DisciplineEvent* const event = events.GetEventByCompetition(competition, 0)) {
            level = event->level.c_str();
            number = event->event;
        }
    }
    SampleRaceEvent(const SampleRaceEvent&) = delete;
    SampleRaceEvent& operator=(const SampleRaceEvent&) = delete;

    // The program started on the disc. False, with the reason, when it cannot be (no GL context
    // can be made here, the disc cannot be written).
    bool Open(std::string& reason) {
        static const FactoryRegister<GameState, IdleState<IDLE_STATE>> idleRegister(IDLE_STATE);
        if (level.empty()) {
            reason = std::string("the event table holds no ") + DisciplineEvent::StringFromCompetition(competition);
            return false;
        }
        if (!WrittenSampleDisc::CopyTo(disc.Path(), reason)) {
            return false;
        }
        program = std::make_unique<RaceProgram>(disc.Path(), storage.Path(),
                                                RaceProgram::Discipline{IDLE_STATE, competition, level.c_str(), number});
        return program->StartProgram(reason);
    }

    // The state started on the event, made current, and its level, as the program starts a
    // state: its parameters, its sounds, its start. False, with the reason, when it refuses.
    bool Start(DisciplineState& state, std::string& reason) const {
        if (program == nullptr) {
            reason = "the program was not opened";
            return false;
        }
        EventLogic* const events = EventLogic::Instance();
        events->SetCurrentEvent(events->FindEvent(competition, level.c_str(), number));
        state.SetInitParameters({{"level", level.c_str()}});
        state.InitSound();
        if (!state.Init()) {
            reason = std::string(state.GetClassName()) + " refused to start on " + level;
            return false;
        }
        return true;
    }

    static constexpr char IDLE_STATE[] = "SampleRaceEventIdleState";

private:
    const CompetitionType competition;
    std::string level;
    int number = 0;
    TempFolder disc;
    TempFolder storage;
    std::unique_ptr<RaceProgram> program;
};
