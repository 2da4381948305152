#pragma once
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Math/Random.h"
#include "Library/Util/String.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// How a whole run plays its discipline: the players, the seed, and whether the state holds still
// until the script's start signal.
struct ScriptedPlay {
    GameMode mode = GAMEMODE_1P_QUICKPLAY;
    int humans = 1;
    int seed = 0;
    bool waitsForStart = true;
};

// A discipline's state as the whole-run tests stand it up (beside ScriptedGameRun.h): seeded,
// its players set, its event made current with the event's level, and drawn not at all (the
// run is judged by the discipline's logic; the pictures are looked at elsewhere). How long a
// frame is in game time is the program's to fix (ScriptedGameRun::Run's frame time), for every
// part of the program alike. Where the loading reads the remote a varying number of times, the
// state waits for the script's start signal (PLUS on remote 0), so that the script's frames
// from there on are the state's frames. A test derives its scripted state from it, notes what
// the run does and ends the run with EndRun.
//   class ScriptedCurling : public ScriptedDiscipline<CurlingState> {
//   public:
//       ScriptedCurling() : ScriptedDiscipline({.seed = 4711}) {}
//   };
template <class Discipline>
class ScriptedDiscipline : public Discipline {
public:
    explicit ScriptedDiscipline(const ScriptedPlay& play) : play(play) {}

    void SetInitParameters(const std::vector<ParamEntry>& params) override {
        const char* const level = PlayedLevel();
        if (level == nullptr) {
            Discipline::SetInitParameters(params);
            return;
        }
        std::vector<ParamEntry> withLevel = params;
        withLevel.push_back({String("level"), String(level)});
        Discipline::SetInitParameters(withLevel);
    }
    bool Init() override {
        PlayerLogic* const players = PlayerLogic::Instance();
        players->gameMode = play.mode;
        players->SetHumanPlayerCount(play.humans);
        DisciplineEvent* const event = PlayedEvent();
        if (event != nullptr) {
            EventLogic::Instance()->SetCurrentEvent(event);
        }
        Random::Seed(play.seed);
        return Discipline::Init();
    }
    bool Update(float dt) override {
        if (play.waitsForStart && !started) {
            started = StartSignal();
            return true;
        }
        return Discipline::Update(dt);
    }
    bool Render() override { return true; }
    bool Render2d() override { return true; }

protected:
    // The event the run plays; null: the one the configuration started.
    virtual DisciplineEvent* PlayedEvent() const { return nullptr; }
    // The level the state loads; null: the one the configuration gave.
    virtual const char* PlayedLevel() const {
        const DisciplineEvent* const event = PlayedEvent();
        return event != nullptr ? event->level.c_str() : nullptr;
    }

    // Whether the state plays: it waits for no start signal, or the signal has come.
    bool HasStarted() const { return !play.waitsForStart || started; }
    // Whether remote 0 holds the script's start signal this frame.
    static bool StartSignal() { return (WiiInput::Instance()->GetButtons(0) & PLUS_BUTTON) != 0; }

    // The report on standard error, which the death test matches, and the run's end.
    [[noreturn]] static void EndRun(const std::string& report, int code) {
        std::fprintf(stderr, "%s\n", report.c_str());
        std::_Exit(code);
    }

private:
    static constexpr unsigned int PLUS_BUTTON = 0x0010;

    ScriptedPlay play;
    bool started = false;
};
